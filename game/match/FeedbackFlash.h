#pragma once
// A short, readable appearance for a HUD word or badge: it shows at once at startScale (large
// enough to read from the first frame), grows to full size, holds, then shrinks away and hides.
// Runs in game time, so a paused match holds it where it is. Allocates nothing.
#include "engine/core/Behaviour.h"

namespace yc {

class FeedbackFlash : public Behaviour {
public:
    float startScale = 0.7f;    // of full size, on the first frame shown
    float growSeconds = 0.12f;  // game seconds to full size
    float holdSeconds = 1.1f;   // game seconds at full size
    float shrinkSeconds = 0.25f;

    // Shows the object from the start of the flash, even while one is running.
    void Play();
    // Hides it at once.
    void Stop();
    bool IsPlaying() const { return playing_; }
    float TotalSeconds() const { return growSeconds + holdSeconds + shrinkSeconds; }

    void Update() override;

private:
    void Apply();

    float ageSeconds_ = 0;
    bool playing_ = false;
};

}  // namespace yc
