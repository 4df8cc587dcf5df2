// Feeds SDL events into a real window's queue and checks the engine events Window::PollEvents makes of
// them: key names, the left button, the first finger only, a pointer released when focus goes, text, and
// the window's own state changes; and a gamepad (SDL's virtual joystick) plugged in, pressed and moved.
// Exits non-zero on a mismatch.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/GamepadDevices.h"
#include "engine/player/Window.h"
#include "tests/e2e/KeepGlDriverMapped.h"

namespace {

using namespace yc;

SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event WindowChange(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
}

std::string Describe(const WindowEvent& e) {
    static const char* kNames[] = {"PointerDown", "PointerMove",    "PointerUp",   "KeyDown",         "KeyUp",
                                   "TextInput",   "FocusLost",      "FocusGained", "Minimised",       "Restored",
                                   "Resized",     "CloseRequested", "DisplayLost", "ToggleFullscreen"};
    std::string s = kNames[static_cast<int>(e.type)];
    switch (e.type) {
        case WindowEventType::PointerDown:
        case WindowEventType::PointerMove:
        case WindowEventType::PointerUp:
            s += e.source == PointerSource::Touch ? " touch " : " mouse ";
            s += std::to_string(static_cast<int>(e.position.x)) + "," + std::to_string(static_cast<int>(e.position.y));
            break;
        case WindowEventType::KeyDown:
        case WindowEventType::KeyUp:
            s += " " + std::string(e.key) + (e.repeat ? " repeat" : "");
            break;
        case WindowEventType::TextInput:
            s += " " + e.text;
            break;
        default:
            break;
    }
    return s;
}

// The pad's events come out of the window's own event reading, in the order they happened.
bool PadEventsReachTheWindow(Window& window) {
    if (!GamepadDevices::Open()) return false;
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1, 0);
    SDL_Joystick* stick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    if (!stick) {
        std::printf("skip: SDL offers no virtual joystick (%s)\n", SDL_GetError());
        return true;
    }
    std::vector<std::string> got;
    const auto read = [&] {
        for (const WindowEvent& e : window.PollEvents()) {
            if (e.type != WindowEventType::Gamepad) continue;
            const GamepadEvent& p = e.pad;
            if (p.kind == GamepadEvent::Kind::Connected) got.push_back("connected");
            if (p.kind == GamepadEvent::Kind::ButtonDown) got.push_back("down " + std::string(Gamepad::Name(p.button)));
            if (p.kind == GamepadEvent::Kind::ButtonUp) got.push_back("up " + std::string(Gamepad::Name(p.button)));
            if (p.kind == GamepadEvent::Kind::Axis && p.axis == GamepadAxis::RightX)
                got.push_back("rightx " + std::to_string(static_cast<int>(std::lround(p.value * 100))));
            if (p.kind == GamepadEvent::Kind::Disconnected) got.push_back("disconnected");
        }
    };
    read();
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    read();
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, 16384);
    read();
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
    read();
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    read();
    GamepadDevices::Close();
    // SDL centres a pad's sticks as it goes, before it says the pad is gone.
    const std::vector<std::string> want = {"connected", "down a", "rightx 50", "up a", "rightx 0", "disconnected"};
    const bool ok = got == want;
    std::printf("%s: a gamepad's events reach the window\n", ok ? "ok  " : "FAIL");
    if (!ok)
        for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i)
            std::printf("  %-32s %s\n", i < want.size() ? want[i].c_str() : "-", i < got.size() ? got[i].c_str() : "-");
    return ok;
}

}  // namespace

int main() {
    auto opened = Window::Open({.title = "window events", .width = 640, .height = 360});
    if (!opened) {
        std::fprintf(stderr, "window events: %s\n", opened.Error().c_str());
        return 1;
    }
    auto window = std::move(*opened);
    e2e::KeepGlDriverMapped();
    // Let the window system's own start-up events (exposure, focus) pass first.
    for (int i = 0; i < 5; ++i) {
        window->PollEvents();
        SDL_Delay(20);
    }
    const int w = window->WidthPx(), h = window->HeightPx();
    std::vector<SDL_Event> script = {
        Key(SDL_KEYDOWN, SDLK_r), Key(SDL_KEYDOWN, SDLK_ESCAPE, true),
        Key(SDL_KEYUP, SDLK_F13),  // no engine name: not reported
        // The fullscreen keys: one toggle a press, a held key's repeats and the releases are no keys.
        Key(SDL_KEYDOWN, SDLK_F11), Key(SDL_KEYDOWN, SDLK_F11, true), Key(SDL_KEYUP, SDLK_F11),
        Key(SDL_KEYDOWN, SDLK_RETURN, false, KMOD_LALT), Key(SDL_KEYUP, SDLK_RETURN, false, KMOD_LALT),
        Key(SDL_KEYDOWN, SDLK_KP_ENTER, false, KMOD_RALT),
        Key(SDL_KEYUP, SDLK_KP_ENTER),  // Alt let go first: still the toggle's release
        Key(SDL_KEYUP, SDLK_RETURN), Button(SDL_MOUSEBUTTONDOWN, 100, 50),
        Button(SDL_MOUSEBUTTONDOWN, 300, 40, SDL_BUTTON_RIGHT),                    // only the left button points
        Button(SDL_MOUSEBUTTONDOWN, 300, 40, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),  // a touch's mouse echo
        Motion(120, 60),
        WindowChange(SDL_WINDOWEVENT_FOCUS_LOST),  // releases the held pointer first
        Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f),  // a second finger does not steer
        Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f), Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f),
        Finger(SDL_FINGERUP, 7, 0.25f, 0.5f), Text("é!"), WindowChange(SDL_WINDOWEVENT_MINIMIZED),
        WindowChange(SDL_WINDOWEVENT_RESTORED), WindowChange(SDL_WINDOWEVENT_CLOSE),
        SDL_Event{.type = SDL_QUIT},  // follows the close of the last window: one request, not two
    };
    for (SDL_Event& e : script) SDL_PushEvent(&e);
    const auto px = [](float v) { return std::to_string(static_cast<int>(v)); };
    const std::vector<std::string> want = {
        "KeyDown r",
        "KeyDown escape repeat",
        "ToggleFullscreen",
        "ToggleFullscreen",
        "ToggleFullscreen",
        "KeyUp return",
        "PointerDown mouse 100,50",
        "PointerMove mouse 120,60",
        "PointerUp mouse 120,60",
        "FocusLost",
        "PointerDown touch " + px(w * 0.5f) + "," + px(h * 0.5f),
        "PointerMove touch " + px(w * 0.5f) + "," + px(h * 0.25f),
        "PointerUp touch " + px(w * 0.25f) + "," + px(h * 0.5f),
        "TextInput é!",
        "Minimised",
        "Restored",
        "CloseRequested",
    };
    std::vector<std::string> got;
    for (const WindowEvent& e : window->PollEvents()) {
        // The window system may still report its own focus and size changes; they are not scripted here.
        if (e.type == WindowEventType::FocusGained || e.type == WindowEventType::Resized) continue;
        got.push_back(Describe(e));
    }
    bool ok = got == want;
    std::printf("%s: window events translate to engine events\n", ok ? "ok  " : "FAIL");
    if (!ok) {
        for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
            std::printf("  %-32s %s\n", i < want.size() ? want[i].c_str() : "-", i < got.size() ? got[i].c_str() : "-");
        }
    }
    const bool sized = w == 640 && h == 360;
    std::printf("%s: the window is 640x360 pixels (%dx%d)\n", sized ? "ok  " : "FAIL", w, h);
    return ok && sized && PadEventsReachTheWindow(*window) ? 0 : 1;
}
