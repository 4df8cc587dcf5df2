/*
 * Keeps the pause flag and master volume in file-level variables, so reads are answered here and
 * each change is also passed to the engine.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioEngine.h"

namespace yc {
namespace {
bool paused = false;
float masterVolume = 1.0f;
}  // namespace

bool AudioListener::pause() { return paused; }
void AudioListener::SetPause(bool p) {
    paused = p;
    AudioEngine::Get().SetListenerPaused(p);
}
float AudioListener::volume() { return masterVolume; }
void AudioListener::SetVolume(float v) {
    masterVolume = v;
    AudioEngine::Get().SetMasterVolume(v);
}

}  // namespace yc
