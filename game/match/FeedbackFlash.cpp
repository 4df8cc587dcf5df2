#include "game/match/FeedbackFlash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace yc {

void FeedbackFlash::Play() {
    ageSeconds_ = 0;
    playing_ = true;
    gameObject().SetActive(true);
    Apply();
}

void FeedbackFlash::Stop() {
    playing_ = false;
    gameObject().SetActive(false);
}

void FeedbackFlash::Update() {
    if (!playing_) return;
    ageSeconds_ += Time::deltaTime();
    if (ageSeconds_ >= TotalSeconds()) {
        Stop();
        return;
    }
    Apply();
}

void FeedbackFlash::Apply() {
    float scale = 1;
    if (ageSeconds_ < growSeconds) {
        // Ease out: most of the growth in the first frames.
        const float t = growSeconds > 0 ? ageSeconds_ / growSeconds : 1;
        scale = startScale + (1 - startScale) * std::sin(t * Mathf::PI * 0.5f);
    } else if (const float shrinkAge = ageSeconds_ - growSeconds - holdSeconds; shrinkAge > 0) {
        scale = shrinkSeconds > 0 ? std::max(0.0f, 1 - shrinkAge / shrinkSeconds) : 0;
    }
    transform().SetLocalScale({scale, scale, 1});
}

}  // namespace yc
