// The window player's frame loop in a real window (run under Xvfb): SDL events pushed into the window's
// queue reach the game as engine input and application callbacks, a script and a recording work, the
// screenshot is taken at its frame, and closing the window ends the run the normal way.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/player/WindowPlacement.h"
#include "engine/player/WindowPlayer.h"
#include "engine/render/Bitmap.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/TempDir.h"

namespace yc::test {
namespace {

constexpr int kWidth = 640, kHeight = 360;

// What the game saw, frame by frame.
struct Seen {
    std::int64_t frame = 0;
    Vector3 pointer{0.0f};
    bool pointerDown = false, pointerUp = false, held = false;
    bool escapeDown = false, aDown = false, aHeld = false, bDown = false;
    bool padADown = false, padAUp = false;
    float padRightX = 0;
    std::string typed;
    int width = 0, height = 0;
    float frameSeconds = 0;
    float timeScale = 1;
    bool silent = false;      // the sound output holds every voice
    bool returnSeen = false;  // Return went down or up
};

// Pushes SDL events at chosen frames and notes what the engine's input shows each frame.
class Probe : public Behaviour {
public:
    static inline std::vector<Seen> frames;
    static inline std::vector<std::string> callbacks;
    static inline std::function<void(std::int64_t)> push;

    void Update() override {
        Seen s;
        s.frame = static_cast<std::int64_t>(frames.size()) + 1;
        s.pointer = Input::mousePosition();
        s.pointerDown = Input::GetMouseButtonDown(0);
        s.pointerUp = Input::GetMouseButtonUp(0);
        s.held = Input::GetMouseButton(0);
        s.escapeDown = Input::GetKeyDown("escape");
        s.aDown = Input::GetKeyDown("a");
        s.aHeld = Input::GetKey("a");
        s.bDown = Input::GetKeyDown("b");
        s.typed = Input::inputString();
        s.padADown = Gamepad::GetButtonDown(GamepadButton::A);
        s.padAUp = Gamepad::GetButtonUp(GamepadButton::A);
        s.padRightX = Gamepad::GetAxis(GamepadAxis::RightX);
        s.width = Screen::width();
        s.height = Screen::height();
        s.frameSeconds = Time::unscaledDeltaTime();
        s.timeScale = Time::timeScale();
        s.silent = AudioEngine::Get().ListenerPaused();
        s.returnSeen = Input::GetKeyDown("return") || Input::GetKeyUp("return");
        frames.push_back(s);
        if (push) push(s.frame);
    }
    void OnApplicationFocus(bool focused) override { callbacks.push_back(focused ? "focus" : "no focus"); }
    void OnApplicationPause(bool paused) override {
        callbacks.push_back(paused ? "pause" : "resume");
        // As the game's pause handling does: game time stops while the app is away.
        Time::SetTimeScale(paused ? 0.0f : 1.0f);
    }
};

void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
SDL_Event Button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}
void Press(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    Push(Key(SDL_KEYDOWN, key, false, mod));
    Push(Key(SDL_KEYUP, key, false, mod));
}
SDL_Event WindowChange(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class WindowPlayerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Probe::frames.clear();
        Probe::callbacks.clear();
        Probe::push = {};
        Application::ClearQuitRequest();
        dir = std::make_unique<TempDir>("window-player");
        BuildScene([](Scene& s) { s.CreateGameObject("Probe").AddComponent<Probe>(); });
        settings.width = kWidth;
        settings.height = kHeight;
        settings.vsync = false;
        settings.frames = 120;  // a safety net: every test ends its run earlier
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        Probe::push = {};
        Application::ClearQuitRequest();
        dir.reset();
        EngineFixture::TearDown();
    }
    const Seen& At(std::int64_t frame) const { return Probe::frames.at(static_cast<std::size_t>(frame - 1)); }

    WindowPlayerSettings settings;
    std::unique_ptr<TempDir> dir;
};

TEST_F(WindowPlayerTest, WindowEventsBecomeEngineInputAndApplicationCallbacks) {
    settings.recordFile = (dir->path() / "run.txt").string();
    Probe::push = [](std::int64_t frame) {
        if (frame == 2) {
            Push(Button(SDL_MOUSEBUTTONDOWN, 160, 90));  // a quarter in, a quarter down from the top
            Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
            Push(Key(SDL_KEYDOWN, SDLK_a));
        }
        if (frame == 3) {
            Push(Key(SDL_KEYDOWN, SDLK_a, true));  // the key held: a repeat is no new press
            Push(WindowChange(SDL_WINDOWEVENT_FOCUS_LOST));
        }
        if (frame == 4) Push(WindowChange(SDL_WINDOWEVENT_MINIMIZED));
        if (frame == 6) Push(WindowChange(SDL_WINDOWEVENT_RESTORED));
        if (frame == 7) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            Push(quit);
        }
    };
    EXPECT_EQ(WindowPlayer(settings).Run(), 0);

    // The close ended the run at the frame that saw it, through the game's normal quit request.
    EXPECT_TRUE(Application::quitRequested());
    ASSERT_EQ(Probe::frames.size(), 8u);
    // The window measures from the top left, the engine from the bottom left.
    EXPECT_TRUE(At(3).pointerDown);
    EXPECT_EQ(At(3).pointer, Vector3(160, kHeight - 90, 0));
    EXPECT_TRUE(At(3).escapeDown);
    EXPECT_TRUE(At(3).aDown);
    EXPECT_FALSE(At(4).aDown);
    EXPECT_TRUE(At(4).aHeld);
    // Losing focus lets go of the pointer, so no drag is left hanging.
    EXPECT_TRUE(At(4).pointerUp);
    EXPECT_FALSE(At(5).held);
    // The display may move the real focus too; what was pushed must arrive, in order, once each.
    const auto& heard = Probe::callbacks;
    const auto pause = std::find(heard.begin(), heard.end(), "pause");
    ASSERT_NE(pause, heard.end());
    EXPECT_NE(std::find(heard.begin(), pause, "no focus"), pause);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "pause"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "resume"), 1);
    EXPECT_NE(std::find(pause, heard.end(), "resume"), heard.end());

    std::ifstream in(*settings.recordFile);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("3 down 0.25 0.75"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("3 key escape"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("4 up 0.25 0.75"), std::string::npos) << text.str();
}

TEST_F(WindowPlayerTest, AGamepadPluggedInDuringTheRunIsPlayedAndRecorded) {
    settings.recordFile = (dir->path() / "pad.txt").string();
    static int index = -1;
    static SDL_Joystick* stick = nullptr;
    Probe::push = [](std::int64_t frame) {
        if (frame == 2) {
            index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1, 0);
            stick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        }
        if (!stick) return;
        if (frame == 4) SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
        if (frame == 5) SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, 16384);
        if (frame == 6) SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
        if (frame == 7) {
            SDL_JoystickClose(stick);
            SDL_JoystickDetachVirtual(index);
            stick = nullptr;
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            Push(quit);
        }
    };
    EXPECT_EQ(WindowPlayer(settings).Run(), 0);
    if (index < 0) GTEST_SKIP() << "SDL offers no virtual joystick here";

    // Set during a frame's Update, a change reaches the game in the next frame's input.
    EXPECT_TRUE(At(5).padADown);
    EXPECT_NEAR(At(6).padRightX, 0.5f, 1e-3f);
    EXPECT_TRUE(At(7).padAUp);
    std::ifstream in(*settings.recordFile);
    std::stringstream text;
    text << in.rdbuf();
    for (const char* line :
         {"3 pad connect", "5 pad down a", "6 pad axis rightx 0.50001526", "7 pad up a", "8 pad disconnect"})
        EXPECT_NE(text.str().find(line), std::string::npos) << line << " in:\n" << text.str();
}

TEST_F(WindowPlayerTest, AScriptedRunStepsEvenFramesAndEndsWithItsScreenshot) {
    const auto script = dir->path() / "script.txt";
    std::ofstream(script) << "2 key b\n3 keyup b\n4 down 0.5 0.5\n";
    settings.inputFile = script.string();
    settings.screenshotFile = (dir->path() / "shot.png").string();
    settings.screenshotFrame = 6;
    EXPECT_EQ(WindowPlayer(settings).Run(), 0);

    ASSERT_EQ(Probe::frames.size(), 6u);
    EXPECT_TRUE(At(2).bDown);
    EXPECT_TRUE(At(4).pointerDown);
    EXPECT_EQ(At(4).pointer, Vector3(kWidth / 2, kHeight / 2, 0));
    for (const Seen& s : Probe::frames) EXPECT_FLOAT_EQ(s.frameSeconds, WindowPlayer::kScriptedFrameSeconds);
    const Result<Bitmap> shot = Bitmap::LoadPng(*settings.screenshotFile);
    ASSERT_TRUE(test::Succeeded(shot));
    EXPECT_EQ(shot->Width(), kWidth);
    EXPECT_EQ(shot->Height(), kHeight);
}

TEST_F(WindowPlayerTest, ResizingTheWindowResizesTheScreen) {
    Probe::push = [](std::int64_t frame) {
        if (frame == 2) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 800, 500);
    };
    settings.frames = 30;
    EXPECT_EQ(WindowPlayer(settings).Run(), 0);
    EXPECT_EQ(At(1).width, kWidth);
    EXPECT_EQ(Probe::frames.back().width, 800);
    EXPECT_EQ(Probe::frames.back().height, 500);
}

void Quit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
}

// The display is larger than the test's window: fullscreen shows as the drawable growing to it.
TEST_F(WindowPlayerTest, F11AndAltReturnToggleFullscreenAndTheChoiceAndSizeAreRemembered) {
    settings.rememberPlacement = true;
    settings.frames = 5000;  // the window system answers each toggle within a few frames
    enum { Windowed, GoingFull, GoingBack, Back } stage = Windowed;
    int fullWidth = 0, fullHeight = 0;
    std::string storedWhileFull;
    SDL_DisplayMode display{};
    Probe::push = [&](std::int64_t) {
        const int w = Screen::width(), h = Screen::height();
        if (stage == Windowed) {
            ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &display), 0) << SDL_GetError();
            Press(SDLK_F11);
            stage = GoingFull;
        } else if (stage == GoingFull && w > kWidth) {
            fullWidth = w, fullHeight = h;
            storedWhileFull = PlayerPrefs::GetString(WindowPlacement::kSizeKey) + " " +
                              std::to_string(PlayerPrefs::GetInt(WindowPlacement::kFullscreenKey, -1));
            Press(SDLK_RETURN, KMOD_LALT);
            stage = GoingBack;
        }
        if (stage == GoingBack && w == kWidth && h == kHeight) {
            stage = Back;
            Quit();
        }
    };
    EXPECT_EQ(WindowPlayer(settings).Run(), 0);
    ASSERT_EQ(stage, Back) << "the window is " << Screen::width() << "x" << Screen::height();
    EXPECT_EQ(fullWidth, display.w);
    EXPECT_EQ(fullHeight, display.h);
    // Going fullscreen remembered the windowed size to come back to; coming back, that it is windowed.
    EXPECT_EQ(storedWhileFull, "640x360 1");
    EXPECT_EQ(PlayerPrefs::GetString(WindowPlacement::kSizeKey), "640x360");
    EXPECT_EQ(PlayerPrefs::GetInt(WindowPlacement::kFullscreenKey, -1), 0);
    // Neither key reached the game.
    for (const Seen& s : Probe::frames) EXPECT_FALSE(s.returnSeen);
}

TEST_F(WindowPlayerTest, AWindowStartedFullscreenCoversTheDisplayAndAResizeIsRemembered) {
    settings.fullscreen = true;
    settings.frames = 3;
    SDL_DisplayMode display{};
    Probe::push = [&](std::int64_t) { ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &display), 0) << SDL_GetError(); };
    EXPECT_EQ(WindowPlayer(settings).Run(), 0);
    EXPECT_EQ(At(1).width, display.w);
    EXPECT_EQ(At(1).height, display.h);
    EXPECT_FALSE(PlayerPrefs::HasKey(WindowPlacement::kSizeKey)) << "nothing was changed, nothing is written";

    Probe::frames.clear();
    settings.fullscreen = false;
    settings.rememberPlacement = true;
    settings.frames = 5000;
    bool quit = false;
    Probe::push = [&](std::int64_t frame) {
        if (frame == 2) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 800, 500);
        if (Screen::width() == 800 && !quit) Quit(), quit = true;
    };
    EXPECT_EQ(WindowPlayer(settings).Run(), 0);
    EXPECT_EQ(PlayerPrefs::GetString(WindowPlacement::kSizeKey), "800x500");
    EXPECT_EQ(PlayerPrefs::GetInt(WindowPlacement::kFullscreenKey, -1), 0);
}

// A match stops when the player turns to another window, and is silent while minimised; in the menu,
// losing focus only tells the game.
TEST_F(WindowPlayerTest, LosingFocusInAMatchOrMinimisingPausesTheGame) {
    bool inMatch = false;
    settings.inPlay = [&] { return inMatch; };
    Probe::push = [&](std::int64_t frame) {
        if (frame == 2) Push(WindowChange(SDL_WINDOWEVENT_FOCUS_LOST));
        if (frame == 3) Push(WindowChange(SDL_WINDOWEVENT_FOCUS_GAINED));
        if (frame == 4) {
            inMatch = true;
            Push(WindowChange(SDL_WINDOWEVENT_FOCUS_LOST));
        }
        if (frame == 6) Push(WindowChange(SDL_WINDOWEVENT_FOCUS_GAINED));
        if (frame == 8) Push(WindowChange(SDL_WINDOWEVENT_MINIMIZED));
        if (frame == 10) Push(WindowChange(SDL_WINDOWEVENT_RESTORED));
        if (frame == 12) Quit();
    };
    EXPECT_EQ(WindowPlayer(settings).Run(), 0);
    ASSERT_EQ(Probe::frames.size(), 13u);
    EXPECT_EQ(At(4).timeScale, 1.0f) << "unfocused in the menu, the game goes on";
    EXPECT_EQ(At(6).timeScale, 0.0f) << "unfocused in a match, the game stops";
    EXPECT_EQ(At(8).timeScale, 1.0f);
    EXPECT_EQ(At(10).timeScale, 0.0f);
    EXPECT_FALSE(At(8).silent);
    EXPECT_TRUE(At(10).silent);
    EXPECT_EQ(At(12).timeScale, 1.0f);
    EXPECT_FALSE(At(12).silent);
    // Each way once: the real focus may come and go too, but never pauses twice in a row.
    const auto& heard = Probe::callbacks;
    for (std::size_t i = 1; i < heard.size(); ++i)
        EXPECT_FALSE(heard[i] == heard[i - 1]) << "twice '" << heard[i] << "' at " << i;
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "pause"), 2);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "resume"), 2);
}

TEST_F(WindowPlayerTest, AnUnreadableScriptOrScreenshotPathFailsWithItsStatus) {
    settings.inputFile = (dir->path() / "missing.txt").string();
    EXPECT_EQ(WindowPlayer(settings).Run(), 2);
    settings.inputFile.reset();
    settings.screenshotFile = (dir->path() / "no such folder" / "shot.png").string();
    settings.screenshotFrame = 2;
    EXPECT_EQ(WindowPlayer(settings).Run(), 1);
}

}  // namespace
}  // namespace yc::test
