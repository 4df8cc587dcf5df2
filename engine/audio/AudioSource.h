#pragma once
// A sound emitter on a game object: one clip of its own plus any number of
// overlapping one-shots, all at the source's volume and pitch.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace yc {

class AudioSource : public Behaviour {
public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;
    // Seconds into the source's own clip.
    float time() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Sync();
    std::uint32_t voice_ = 0;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
};

}  // namespace yc
