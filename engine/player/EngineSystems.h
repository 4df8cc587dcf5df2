#pragma once
// Puts the engine's systems into the world's frame: physics, the UI event system,
// animators, audio and speech. The window player and the headless runner call
// Install once at start; tests call it per test.

namespace yc {

class EngineSystems {
public:
    // Headless runs play on the null audio output; the window opens the sound device in the
    // background (silent until it is open) and falls back to silence with one log line.
    static void Install(bool headless);
    static void Uninstall();
};

}  // namespace yc
