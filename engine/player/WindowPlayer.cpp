#include "engine/player/WindowPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/Gamepad.h"
#include "engine/input/GamepadDevices.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/player/FrameLoop.h"
#include "engine/player/InputScript.h"
#include "engine/player/Window.h"
#include "engine/player/WindowPlacement.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiBatch.h"
#include "engine/render/gl/Gl.h"
#include "engine/sdk/AppStateEventNotifier.h"

namespace yc {

namespace {

using Clock = std::chrono::steady_clock;

// A minimised window is not drawn; the loop idles this long per frame instead of spinning.
constexpr auto kMinimisedFrame = std::chrono::milliseconds(16);

// What the player keeps for the run: the window and everything drawn into it.
class Session {
public:
    explicit Session(const WindowPlayerSettings& settings) : settings_(settings) {}
    ~Session() {
        GamepadDevices::Close();
        // Over a lost display the GL objects are left to the kernel with the window: the driver's state
        // for a dead connection is not worth the risk of tearing down, and the game still has to save.
        if (!displayLost_) return;
        (void)canvas_.release();
        (void)scene_.release();
        (void)renderer_.release();
    }

    Result<> Open() {
        WindowSettings ws;
        ws.width = settings_.width;
        ws.height = settings_.height;
        ws.vsync = settings_.vsync;
        ws.fullscreen = settings_.fullscreen;
        windowed_ = {.width = settings_.width, .height = settings_.height, .fullscreen = false};
        Result<std::unique_ptr<Window>> window = Window::Open(ws);
        if (!window) return Fail(window.Error());
        window_ = std::move(*window);
        // Pads are played with from the first frame; the ones plugged in arrive as events.
        GamepadDevices::Open();
        Result<std::unique_ptr<Renderer>> renderer = Renderer::Create();
        if (!renderer) return Fail(renderer.Error());
        renderer_ = std::move(*renderer);
        // A missing face is said once by the library; text in that style is then simply not drawn.
        fonts_ = std::make_unique<FontLibrary>();
        scene_ = std::make_unique<SceneRenderer>(*renderer_);
        canvas_ = std::make_unique<CanvasRenderer>(*renderer_, fonts_.get());
        Screen::SetSize(window_->WidthPx(), window_->HeightPx());
        const char* gl = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        Debug::Log("window: " + std::to_string(window_->WidthPx()) + "x" + std::to_string(window_->HeightPx()) +
                   ", drawing with " + (gl ? gl : "an unnamed OpenGL renderer"));
        if (settings_.recordFile) recorded_.reserve(4096);
        return {};
    }

    // Window events that are not input: focus, minimising, size and closing. Pointer, key and text
    // events wait for Feed, inside the frame.
    void HandleWindowEvents(const std::vector<WindowEvent>& events) {
        World& world = World::Get();
        for (const WindowEvent& e : events) {
            switch (e.type) {
                case WindowEventType::FocusLost:
                    // A match stops while the player is in another window; the menu only hides its banners.
                    if (InPlay()) {
                        if (!world.IsAway(World::AwayCause::UnfocusedInPlay))
                            Debug::Log("window: focus lost during a match; the game pauses");
                        world.SetAway(World::AwayCause::UnfocusedInPlay, true);
                    } else {
                        world.SetAway(World::AwayCause::Unfocused, true);
                    }
                    break;
                case WindowEventType::FocusGained:
                    world.SetAway(World::AwayCause::UnfocusedInPlay, false);
                    world.SetAway(World::AwayCause::Unfocused, false);
                    break;
                case WindowEventType::Minimised:
                    if (minimised_) break;
                    minimised_ = true;
                    Debug::Log("window: minimised; the game pauses and is silent");
                    world.SetAway(World::AwayCause::Minimised, true);
                    // Silent whatever the game's own pause handling does with the listener.
                    AudioEngine::Get().SetListenerPaused(true);
                    AppStateEventNotifier::Raise(AppState::Background);  // the ad network hears it too
                    break;
                case WindowEventType::Restored:
                    if (!minimised_) break;
                    minimised_ = false;
                    Debug::Log("window: restored");
                    world.SetAway(World::AwayCause::Minimised, false);
                    AudioEngine::Get().SetListenerPaused(AudioListener::pause());
                    AppStateEventNotifier::Raise(AppState::Foreground);
                    break;
                case WindowEventType::Resized:
                    if (e.width > 0 && e.height > 0) Screen::SetSize(e.width, e.height);
                    if (!window_->IsFullscreen()) placementChanged_ = true;
                    break;
                case WindowEventType::ToggleFullscreen:
                    ToggleFullscreen();
                    break;
                case WindowEventType::CloseRequested:
                    // The normal way out: the frame ends, the loop stops and the game hears OnApplicationQuit.
                    Application::Quit();
                    break;
                case WindowEventType::DisplayLost:
                    // The same way out, so what the player has is saved; the run still fails.
                    if (!displayLost_) Debug::LogError("window: lost the connection to the display; quitting");
                    displayLost_ = true;
                    Application::Quit();
                    break;
                default:
                    break;
            }
        }
    }

    void Feed(const std::vector<WindowEvent>& events, std::int64_t frame) {
        const float height = static_cast<float>(Screen::height());
        for (const WindowEvent& e : events) {
            // The window measures down from the top; the engine's pointer up from the bottom.
            const Vector2 pixels{e.position.x, height - e.position.y};
            switch (e.type) {
                case WindowEventType::PointerDown:
                    Input::FeedPointer(PointerEvent::Down, pixels);
                    Record(frame, ScriptedEvent::Kind::Down, pixels);
                    break;
                case WindowEventType::PointerMove:
                    Input::FeedPointer(PointerEvent::Move, pixels);
                    Record(frame, ScriptedEvent::Kind::Move, pixels);
                    break;
                case WindowEventType::PointerUp:
                    Input::FeedPointer(PointerEvent::Up, pixels);
                    Record(frame, ScriptedEvent::Kind::Up, pixels);
                    break;
                case WindowEventType::KeyDown:
                    if (e.repeat) break;  // a held key is one press
                    Input::FeedKey(e.key, true);
                    RecordKey(frame, ScriptedEvent::Kind::Key, e.key);
                    break;
                case WindowEventType::KeyUp:
                    Input::FeedKey(e.key, false);
                    RecordKey(frame, ScriptedEvent::Kind::KeyUp, e.key);
                    break;
                case WindowEventType::TextInput:
                    Input::FeedText(e.text);
                    break;
                case WindowEventType::Gamepad:
                    Gamepad::Feed(e.pad);
                    RecordPad(frame, e.pad);
                    break;
                case WindowEventType::FocusLost:
                    // SDL stops reporting the pad to a window in the background: let go of what it held,
                    // as the mouse's press is let go, so no draw is left hanging until it comes back.
                    if (Gamepad::connected())
                        for (const GamepadEvent::Kind kind :
                             {GamepadEvent::Kind::Disconnected, GamepadEvent::Kind::Connected}) {
                            Gamepad::Feed({.kind = kind});
                            RecordPad(frame, {.kind = kind});
                        }
                    break;
                default:
                    break;
            }
        }
    }

    void Draw() {
        const int w = window_->WidthPx(), h = window_->HeightPx();
        renderer_->BeginFrame(w, h);
        // The UI first: a full-screen cover in it leaves the world undrawn.
        batch_.Clear();
        canvas_->Build(batch_, w, h);
        if (!batch_.CoversScreen()) scene_->Draw(w, h, batch_);
        renderer_->DrawUi(batch_, &fonts_->Atlas());
    }

    // Writes the placement when the player changed it (the windowed size as the window has it now).
    void RememberPlacement() {
        if (!settings_.rememberPlacement || !placementChanged_) return;
        if (!window_->IsFullscreen()) windowed_ = {.width = window_->Width(), .height = window_->Height()};
        windowed_.fullscreen = window_->IsFullscreen();
        windowed_.Remember();
    }
    void UnmuteAtEnd() {
        // The sound comes back as the game left the listener, also when the run ends minimised.
        if (minimised_) AudioEngine::Get().SetListenerPaused(AudioListener::pause());
    }

    Window& window() { return *window_; }
    // Also true once the display is lost, so Run neither draws nor swaps from then on.
    bool minimised() const { return minimised_ || displayLost_; }
    bool displayLost() const { return displayLost_; }
    const std::vector<ScriptedEvent>& recorded() const { return recorded_; }

private:
    bool InPlay() const { return settings_.inPlay && settings_.inPlay(); }

    void ToggleFullscreen() {
        const bool leaving = window_->IsFullscreen();
        // The size to come back to is the one the window has now; once fullscreen it is the display's.
        if (!leaving) windowed_ = {.width = window_->Width(), .height = window_->Height()};
        if (!window_->SetFullscreen(!leaving)) return;
        Debug::Log(leaving ? "window: fullscreen off" : "window: fullscreen on");
        if (!settings_.rememberPlacement) return;
        windowed_.fullscreen = !leaving;
        windowed_.Remember();
        placementChanged_ = false;
    }

    void Record(std::int64_t frame, ScriptedEvent::Kind kind, Vector2 pixels) {
        if (!settings_.recordFile) return;
        ScriptedEvent e;
        e.frame = frame;
        e.kind = kind;
        e.viewport = {pixels.x / static_cast<float>(std::max(1, Screen::width())),
                      pixels.y / static_cast<float>(std::max(1, Screen::height()))};
        recorded_.push_back(e);
    }
    void RecordPad(std::int64_t frame, const GamepadEvent& pad) {
        if (!settings_.recordFile) return;
        ScriptedEvent e;
        e.frame = frame;
        e.kind = ScriptedEvent::Kind::Pad;
        e.pad = pad;
        recorded_.push_back(std::move(e));
    }
    void RecordKey(std::int64_t frame, ScriptedEvent::Kind kind, std::string_view key) {
        if (!settings_.recordFile) return;
        ScriptedEvent e;
        e.frame = frame;
        e.kind = kind;
        e.key = key;
        recorded_.push_back(std::move(e));
    }

    const WindowPlayerSettings& settings_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<CanvasRenderer> canvas_;
    UiBatch batch_;
    std::vector<ScriptedEvent> recorded_;
    WindowPlacement windowed_;  // the size the window has when not fullscreen
    bool placementChanged_ = false;
    bool minimised_ = false, displayLost_ = false;
};

// The script played, with the window's own events merged in by frame, and the size they were made at.
Result<> WriteRecording(const std::string& path, const InputScript& played, const std::vector<ScriptedEvent>& own,
                        ScriptSize size) {
    std::vector<ScriptedEvent> all(played.events());
    all.insert(all.end(), own.begin(), own.end());
    std::stable_sort(all.begin(), all.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    InputScript out;
    out.SetSize(size);
    for (const ScriptedEvent& e : all) out.Add(e);
    return out.Save(path, "# input recorded in the window");
}

}  // namespace

int WindowPlayer::Run() {
    InputScript script;
    if (settings_.script) {
        script = *settings_.script;
    } else if (settings_.inputFile) {
        if (const Result<> loaded = script.Load(*settings_.inputFile); !loaded) {
            std::fprintf(stderr, "yewcrest: %s\n", loaded.Error().c_str());
            return 2;
        }
    }
    Session session(settings_);
    if (const Result<> opened = session.Open(); !opened) {
        std::fprintf(stderr, "yewcrest: %s\n", opened.Error().c_str());
        return 1;
    }
    const bool fixedFrames = settings_.inputFile || settings_.script || settings_.screenshotFile;
    // Positions are fractions of the screen; the size they were made at is in screen units, as --size is.
    const ScriptSize recordedSize{.width = session.window().Width(), .height = session.window().Height()};
    FrameLoop loop;
    int status = 0;
    auto last = Clock::now();
    for (std::int64_t frame = 1;; ++frame) {
        const std::vector<WindowEvent>& events = session.window().PollEvents();
        session.HandleWindowEvents(events);
        const auto now = Clock::now();
        const float real = frame == 1 ? kScriptedFrameSeconds : std::chrono::duration<float>(now - last).count();
        last = now;
        const bool draw = !session.minimised();
        loop.Step(
            fixedFrames ? kScriptedFrameSeconds : real,
            [&] {
                session.Feed(events, frame);
                script.FeedFrame(frame);
            },
            [&] {
                if (draw && session.window().CheckDisplay()) session.Draw();
            });
        const bool shoot = settings_.screenshotFile && frame >= settings_.screenshotFrame && !session.displayLost();
        if (shoot) {
            if (const Result<> saved = session.window().SaveScreenshotPng(*settings_.screenshotFile); !saved) {
                std::fprintf(stderr, "yewcrest: cannot write the screenshot: %s\n", saved.Error().c_str());
                status = 1;
            }
        }
        if (draw && session.window().CheckDisplay()) {
            session.window().Swap();
            if (frame == 1) Debug::Log("window: first frame shown");
        } else {
            std::this_thread::sleep_for(kMinimisedFrame);
        }
        if (shoot || Application::quitRequested()) break;
        if (settings_.frames && frame >= *settings_.frames) break;
    }
    session.UnmuteAtEnd();
    if (session.displayLost()) {
        status = 1;
    } else {
        session.RememberPlacement();
    }
    if (settings_.recordFile) {
        if (const Result<> written = WriteRecording(*settings_.recordFile, script, session.recorded(), recordedSize);
            !written) {
            std::fprintf(stderr, "yewcrest: %s\n", written.Error().c_str());
            status = 1;
        }
    }
    return status;
}

}  // namespace yc
