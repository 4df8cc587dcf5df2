#pragma once
// The recipes of the game's sound cues: each makes the mono samples of one clip at the given
// rate, peaking at kPeak, with soft ends. Every recipe has its own seed, so a cue sounds the
// same in every run.
#include <vector>

namespace yc {

class SynthEffects {
public:
    static constexpr float kPeak = 0.8f;
    static constexpr int kArrowShotCount = 4;

    static std::vector<float> UIButton(int sampleRate);
    static std::vector<float> ArrowHitTarget(int sampleRate);
    static std::vector<float> ArrowHitGround(int sampleRate);
    static std::vector<float> ArrowHitPole(int sampleRate);
    static std::vector<float> BowString(int sampleRate);
    static std::vector<float> HitTarget(int sampleRate);
    static std::vector<float> HitBullsEye(int sampleRate);
    static std::vector<float> BonusOpen(int sampleRate);
    static std::vector<float> NewRecord(int sampleRate);
    static std::vector<float> GameOver(int sampleRate);
    static std::vector<float> Applause(int sampleRate);
    static std::vector<float> WonApplause(int sampleRate);
    static std::vector<float> Error(int sampleRate);
    static std::vector<float> Reward(int sampleRate);
    // One second holding a tick and a tock, to be looped.
    static std::vector<float> ClockTicks(int sampleRate);
    // variant in [0, kArrowShotCount): each one a different release of the same bow.
    static std::vector<float> ArrowShot(int sampleRate, int variant);
};

}  // namespace yc
