#include "engine/player/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/input/GamepadDevices.h"
#include "engine/player/SdlKeyNames.h"
#include "engine/render/RenderLog.h"
#include "engine/render/gl/Gl.h"

namespace yc {
namespace {

// Set by Xlib's exit handler when the display connection breaks. Xlib would otherwise end the process
// from inside a library call, skipping the save at quit (and tearing static objects down under a frame
// still running); with the handler returning, Xlib calls fail quietly and the frame loop ends the game.
std::atomic<bool> displayLost{false};
// The X connection's socket, to see the server gone before the GL driver talks to it (-1: not X11).
int displaySocket = -1;

void OnDisplayLost(void* /*display*/, void* /*data*/) { displayLost = true; }
int OnDisplayError(void* /*display*/) {
    displayLost = true;
    return 0;
}

// Xlib is loaded by SDL at run time, so its exit-handler hook is looked up the same way; an older Xlib
// without it keeps its own behaviour.
void WatchX11Connection(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    void* xlib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return;
    // Xlib's own error handler ends the process; ours only marks the loss, so the exit handler, which
    // returns, is reached.
    using ExitHandler = void (*)(void*, void*);
    using SetExitHandler = void (*)(void*, ExitHandler, void*);
    using ErrorHandler = int (*)(void*);
    using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
    using ConnectionNumber = int (*)(void*);
    auto setExit = reinterpret_cast<SetExitHandler>(::dlsym(xlib, "XSetIOErrorExitHandler"));
    auto setError = reinterpret_cast<SetErrorHandler>(::dlsym(xlib, "XSetIOErrorHandler"));
    auto connection = reinterpret_cast<ConnectionNumber>(::dlsym(xlib, "XConnectionNumber"));
    if (setExit && setError) {
        setExit(info.info.x11.display, &OnDisplayLost, nullptr);
        setError(&OnDisplayError);
        if (connection) displaySocket = connection(info.info.x11.display);
    }
    ::dlclose(xlib);
}

// The server closed its end: the socket reads as ended (or broken) without waiting. Pending events do
// not count; Xlib reads those itself.
bool ServerHungUp(int socket) {
    if (socket < 0) return false;
    pollfd p{.fd = socket, .events = POLLIN, .revents = 0};
    if (::poll(&p, 1, 0) <= 0) return false;
    if (p.revents & (POLLHUP | POLLERR)) return true;
    char byte = 0;
    return ::recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

// Drivers that open no visible window. SDL falls back to them when no display is reachable; they are
// only right when asked for by name.
bool ShowsNothing(const char* driver) {
    if (!driver) return true;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return !asked || std::strstr(asked, driver) == nullptr;
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool pointerDown = false;  // the left button or the tracked finger is down
    PointerSource pointerSource = PointerSource::Mouse;
    SDL_FingerID finger = 0;  // the finger being followed while pointerDown with Touch
    Vector2 lastPointer{0.0f};
    int windowedWidth = 0, windowedHeight = 0;  // the size to leave fullscreen for
    bool swallowReturnUp = false;  // Return went down with Alt as the fullscreen key: its release is not a key

    ~Impl() {
        // Over a broken connection every teardown call would talk to a server that is gone: the
        // process is about to end, and the kernel takes the rest back.
        if (displayLost) return;
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // Window coordinates to framebuffer pixels; they differ on high-density screens.
    Vector2 ToPixels(float x, float y) const {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &pw, &ph);
        return {w > 0 ? x * pw / w : x, h > 0 ? y * ph / h : y};
    }
};

Result<std::unique_ptr<Window>> Window::Open(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return Fail(std::string("no display for the window: ") + SDL_GetError());
    if (const char* driver = SDL_GetCurrentVideoDriver(); ShowsNothing(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return Fail(std::string("no display for the window: SDL found only its '") + (driver ? driver : "unknown") +
                    "' driver, which shows nothing (set DISPLAY, or run with --headless)");
    }
    auto impl = std::make_unique<Impl>();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    settings.width, settings.height, flags);
    if (!impl->window) return Fail(std::string("cannot open a window: ") + SDL_GetError());
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) return Fail(std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError());
    impl->windowedWidth = settings.width;
    impl->windowedHeight = settings.height;
    displayLost = false;
    displaySocket = -1;
    WatchX11Connection(impl->window);
    if (settings.vsync && SDL_GL_SetSwapInterval(1) != 0) {
        RenderLog::Warning("vsync is not available; frames are not paced by the display");
    }
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { events_.reserve(64); }
Window::~Window() = default;

const std::vector<WindowEvent>& Window::PollEvents() {
    events_.clear();
    // A server that has gone is seen here rather than inside SDL's event reading, which goes on past
    // the broken connection with whatever its failed calls left.
    CheckDisplay();
    if (displayLost) {
        WindowEvent ev;
        ev.type = WindowEventType::DisplayLost;
        events_.push_back(std::move(ev));
        return events_;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(&e);
    // Reading the events may be what finds the connection broken; say so now, before anything is drawn.
    if (displayLost) {
        WindowEvent ev;
        ev.type = WindowEventType::DisplayLost;
        events_.push_back(std::move(ev));
    }
    return events_;
}

bool Window::IsDisplayLost() const { return displayLost; }

bool Window::CheckDisplay() {
    // Once the server is gone, the GL driver's next question to it fails with its answers unset, and the
    // driver goes on with them (a garbage window size, then a corrupted heap): nothing may reach it.
    if (!displayLost && ServerHungUp(displaySocket)) displayLost = true;
    return !displayLost;
}

void Window::PushPointer(WindowEventType type, PointerSource source, Vector2 position) {
    WindowEvent ev;
    ev.type = type;
    ev.source = source;
    ev.position = position;
    impl_->lastPointer = position;
    events_.push_back(std::move(ev));
}

void Window::Translate(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    Impl& w = *impl_;
    const auto push = [&](WindowEventType type) {
        WindowEvent ev;
        ev.type = type;
        events_.push_back(std::move(ev));
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as synthetic mouse clicks; the finger events below report them once.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (w.pointerDown && w.pointerSource == PointerSource::Touch) return;  // a finger owns the pointer
            w.pointerDown = down;
            w.pointerSource = PointerSource::Mouse;
            PushPointer(down ? WindowEventType::PointerDown : WindowEventType::PointerUp, PointerSource::Mouse,
                        w.ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            if (w.pointerDown && w.pointerSource == PointerSource::Touch) return;
            PushPointer(WindowEventType::PointerMove, PointerSource::Mouse,
                        w.ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int pw = 0, ph = 0;
            SDL_GL_GetDrawableSize(w.window, &pw, &ph);
            const Vector2 at{e.tfinger.x * static_cast<float>(pw), e.tfinger.y * static_cast<float>(ph)};
            if (e.type == SDL_FINGERDOWN) {
                if (w.pointerDown) return;  // only the first finger steers the pointer
                w.pointerDown = true;
                w.pointerSource = PointerSource::Touch;
                w.finger = e.tfinger.fingerId;
                PushPointer(WindowEventType::PointerDown, PointerSource::Touch, at);
                return;
            }
            if (!w.pointerDown || w.pointerSource != PointerSource::Touch || e.tfinger.fingerId != w.finger) return;
            if (e.type == SDL_FINGERUP) w.pointerDown = false;
            PushPointer(e.type == SDL_FINGERUP ? WindowEventType::PointerUp : WindowEventType::PointerMove,
                        PointerSource::Touch, at);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (IsFullscreenKey(&e)) return;
            const std::string_view name = SdlKeyNames::Name(e.key.keysym.sym);
            if (name.empty()) return;
            WindowEvent ev;
            ev.type = e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
            ev.key = name;
            ev.repeat = e.key.repeat != 0;
            events_.push_back(std::move(ev));
            return;
        }
        case SDL_TEXTINPUT: {
            WindowEvent ev;
            ev.type = WindowEventType::TextInput;
            ev.text = e.text.text;
            events_.push_back(std::move(ev));
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: {
            WindowEvent ev;
            ev.type = WindowEventType::Gamepad;
            if (GamepadDevices::Translate(&e, ev.pad)) events_.push_back(std::move(ev));
            return;
        }
        case SDL_QUIT:
            if (events_.empty() || events_.back().type != WindowEventType::CloseRequested) {
                push(WindowEventType::CloseRequested);
            }
            return;
        case SDL_WINDOWEVENT:
            break;
        default:
            return;
    }
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (w.pointerDown) {
                w.pointerDown = false;
                PushPointer(WindowEventType::PointerUp, w.pointerSource, w.lastPointer);
            }
            push(WindowEventType::FocusLost);
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            push(WindowEventType::FocusGained);
            return;
        case SDL_WINDOWEVENT_MINIMIZED:
            push(WindowEventType::Minimised);
            return;
        case SDL_WINDOWEVENT_RESTORED:
            push(WindowEventType::Restored);
            return;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            WindowEvent ev;
            ev.type = WindowEventType::Resized;
            ev.width = WidthPx();
            ev.height = HeightPx();
            events_.push_back(std::move(ev));
            return;
        }
        case SDL_WINDOWEVENT_CLOSE:
            if (events_.empty() || events_.back().type != WindowEventType::CloseRequested) {
                push(WindowEventType::CloseRequested);
            }
            return;
        default:
            return;
    }
}

// F11, or Return (either one) with Alt, toggles fullscreen as on most desktops. The press becomes one
// ToggleFullscreen event (a held key's repeats are dropped), and neither it nor its release reaches the game.
bool Window::IsFullscreenKey(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    const SDL_Keycode key = e.key.keysym.sym;
    const bool isReturn = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    if (e.type == SDL_KEYUP) {
        if (key == SDLK_F11) return true;
        if (!isReturn || !impl_->swallowReturnUp) return false;
        impl_->swallowReturnUp = false;
        return true;
    }
    if (key != SDLK_F11 && !(isReturn && (e.key.keysym.mod & KMOD_ALT))) return false;
    if (isReturn) impl_->swallowReturnUp = true;
    if (e.key.repeat == 0) {
        WindowEvent ev;
        ev.type = WindowEventType::ToggleFullscreen;
        events_.push_back(std::move(ev));
    }
    return true;
}

bool Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == IsFullscreen()) return true;
    Impl& w = *impl_;
    if (fullscreen) SDL_GetWindowSize(w.window, &w.windowedWidth, &w.windowedHeight);
    if (SDL_SetWindowFullscreen(w.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("window: cannot ") + (fullscreen ? "go fullscreen: " : "leave fullscreen: ") +
                          SDL_GetError());
        return false;
    }
    // A window manager gives the window its old size back; with none (a bare X server) the window would
    // keep the display's.
    if (!fullscreen) SDL_SetWindowSize(w.window, w.windowedWidth, w.windowedHeight);
    return true;
}

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

int Window::Width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return h;
}

void Window::Swap() {
    if (!displayLost) SDL_GL_SwapWindow(impl_->window);
}

int Window::WidthPx() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::HeightPx() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

Bitmap Window::ReadPixels() const {
    Bitmap pixels(WidthPx(), HeightPx());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, pixels.Width(), pixels.Height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.MutableBytes().data());
    pixels.FlipRows();  // GL gives the bottom row first
    auto bytes = pixels.MutableBytes();
    for (std::size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 255;
    return pixels;
}

Result<> Window::SaveScreenshotPng(const std::string& path) const { return ReadPixels().SavePng(path); }

void Window::StartTextInput() { SDL_StartTextInput(); }
void Window::StopTextInput() { SDL_StopTextInput(); }
void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(impl_->window, title.c_str()); }

}  // namespace yc
