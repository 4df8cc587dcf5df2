#pragma once
// The window player: opens the game's window and runs the frame loop in it until the game quits or the
// window is closed. Each frame it turns the window's events into engine input (the pointer with its
// origin at the bottom left, key names, typed text), tells the game about focus, minimising and size
// changes, steps the frame, draws the scene and the UI, and shows the picture.
//
// A minimised window, or one that lost focus during a match, pauses the game as a phone going to the
// background does (World::SetAway); while minimised nothing is drawn and no sound plays. F11 and
// Alt+Return toggle fullscreen.
//
// Frames take the real time between them, except in a scripted or screenshot run: those are stepped at
// kScriptedFrameSeconds like the headless runner, so a script replays the same way on a fast or a slow
// machine and a screenshot at frame N shows the same moment every time.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/player/InputScript.h"

namespace yc {

struct WindowPlayerSettings {
    int width = 1280, height = 720;  // the window's size at start, in screen units (its windowed size)
    bool fullscreen = false;         // start covering the desktop
    // Write the window's size and fullscreen choice to the store (WindowPlacement) when the player
    // changes them: on F11 or Alt+Return at once, a resize when the run ends.
    bool rememberPlacement = false;
    // True while a match is being played: a window that loses focus then pauses the game, as going to the
    // background does; elsewhere the game only hears that focus went. Unset: never in a match.
    std::function<bool()> inPlay;
    bool vsync = true;
    std::optional<std::string> inputFile;   // a script of timed input events to play
    std::optional<InputScript> script;      // or the script itself, already read
    std::optional<std::string> recordFile;  // where to write the run's input as a script
    std::optional<std::string> screenshotFile;
    std::int64_t screenshotFrame = 1;    // the frame whose picture screenshotFile gets; the run ends after it
    std::optional<std::int64_t> frames;  // end the run after this many frames
};

class WindowPlayer {
public:
    static constexpr float kScriptedFrameSeconds = 1.0f / 60.0f;

    explicit WindowPlayer(WindowPlayerSettings settings) : settings_(std::move(settings)) {}

    // Plays the loaded scene. Returns the exit status: 0 after a normal quit, 1 when there is no display
    // (also when SDL could only fall back to a driver that shows nothing), no GL context can be made, the
    // display connection is lost, or the screenshot or recording cannot be written; 2 for an unreadable
    // input script. Failures are said in one line on stderr. The recording holds the window's size in screen
    // units, so it replays the same on a scaled display and a plain one.
    int Run();

private:
    WindowPlayerSettings settings_;
};

}  // namespace yc
