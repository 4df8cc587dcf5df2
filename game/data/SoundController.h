#pragma once
// The scene's music and sound cues. Music is a shuffled list of tracks played one
// after another, moving on only while no match runs or the match is in play.
// Cues go through a small pool of effect sources; a cue that finds every source
// busy is dropped, so cues never cut each other off.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

class AudioSource;
class Slider;

class SoundController : public Behaviour {
public:
    static Ref<SoundController> data;

    Ref<AudioSource> musicSource;
    std::vector<Ref<AudioSource>> soundSources;
    std::vector<AudioClipPtr> tracks;
    int track_id = 0;
    Ref<Slider> musicVolumeSlider;
    Ref<Slider> soundVolumeSlider;

    AudioClipPtr UIButton, arrowHitTarget, arrowHitGround, arrowHitPole, bowString, hitTarget, hitBullsEye, bonusOpen,
        newRecord, gameOver, applausesound, wonapplause, error_sound, reward_sound;
    std::vector<AudioClipPtr> arrowShots;

    void PlaySound(const AudioClipPtr& clip);
    void SetMusicVolume(float newVolume);
    void SetSoundVolume(float newVolume);
    void PlayNextTrack();

    void PlayUIButton() { PlaySound(UIButton); }
    void PlayArrowShot();
    // A release sound picked uniformly at random, or null when there are none.
    AudioClipPtr RandomArrowShot() const;
    void PlayArrowHitTarget() { PlaySound(arrowHitTarget); }
    void PlayArrowHitPole() { PlaySound(arrowHitPole); }
    void PlayArrowHitGround() { PlaySound(arrowHitGround); }
    void PlayHitTarget() { PlaySound(hitTarget); }
    void PlayHitBullsEye() { PlaySound(hitBullsEye); }
    void PlayBonusOpen() { PlaySound(bonusOpen); }
    void PlayNewRecord() { PlaySound(newRecord); }
    void PlayGameOver() { PlaySound(gameOver); }
    void PlayApplauseSound() { PlaySound(applausesound); }
    void PlayWonApplauseSound() { PlaySound(wonapplause); }
    void PlayErrorSound() { PlaySound(error_sound); }
    void PlayRewardSound() { PlaySound(reward_sound); }

    void Awake() override;
    void Start() override;
    void Update() override;
    std::span<const MessageEntry> Messages() const override;

private:
    void ShuffleTracks();
};

}  // namespace yc
