#pragma once
// The ears of the scene. Pausing the listener pauses every sound at once.

namespace yc {

class AudioListener {
public:
    static bool pause();
    static void SetPause(bool paused);
    // 0..1, over everything.
    static float volume();
    static void SetVolume(float volume);
};

}  // namespace yc
