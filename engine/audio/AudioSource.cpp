/*
 * Drives one engine voice, created in Awake and given up in OnDestroy, through a handle where 0
 * means no voice. Settings are stored here and pushed to the voice by Sync. As loop and mute are
 * plain fields, changing one reaches the voice only at the next Sync, run by Play, PlayOneShot and
 * the setters.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"

namespace yc {

void AudioSource::Awake() {
    voice_ = AudioEngine::Get().CreateVoice();
    Sync();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    if (voice_) AudioEngine::Get().Stop(voice_);
}

void AudioSource::OnDestroy() {
    if (voice_) AudioEngine::Get().DestroyVoice(voice_);
    // Calls that arrive after this find no voice and do nothing.
    voice_ = 0;
}

void AudioSource::Sync() {
    if (!voice_) return;
    AudioEngine& engine = AudioEngine::Get();
    // Muting leaves volume_ alone, so unmuting brings back the old level at the next Sync.
    engine.SetVolume(voice_, mute ? 0.0f : volume_);
    engine.SetPitch(voice_, pitch_);
    engine.SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Sync();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    Sync();
}

void AudioSource::Play() {
    if (!voice_ || !isActiveAndEnabled()) return;
    Sync();
    AudioEngine::Get().SetClip(voice_, clip);
    if (clip) AudioEngine::Get().Play(voice_);
}

void AudioSource::Stop() {
    if (voice_) AudioEngine::Get().Stop(voice_);
}

void AudioSource::Pause() {
    if (voice_) AudioEngine::Get().Pause(voice_);
}

void AudioSource::UnPause() {
    if (voice_) AudioEngine::Get().UnPause(voice_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!voice_ || !oneShot || !isActiveAndEnabled()) return;
    Sync();
    AudioEngine::Get().PlayOneShot(voice_, oneShot, volumeScale);
}

bool AudioSource::isPlaying() const { return voice_ && AudioEngine::Get().IsPlaying(voice_); }

float AudioSource::time() const { return voice_ ? AudioEngine::Get().PlaybackTime(voice_) : 0.0f; }

}  // namespace yc
