/*
 * Turns one age counter into alpha and scale. Play sets the age to zero, Update adds game time and
 * repaints through Apply, and Stop hides the object once the total is reached. Awake must have
 * filled the graphics and alpha lists, or there is nothing to fade.
 */
#include "game/match/FeedbackFlash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace yc {

void FeedbackFlash::Awake() {
    std::vector<Graphic*> found;
    gameObject().GetComponentsInChildren<Graphic>(found, true);
    graphics_.assign(found.begin(), found.end());
    alphas_.clear();
    for (const Graphic* g : found) alphas_.push_back(g->color.a);
}

void FeedbackFlash::Start() {
    // A Play that came before Start wins; warming up now would dim the running flash and then hide
    // it.
    if (playing_) return;
    warmUpdates_ = 0;
    SetStrength(kUnseenStrength);
}

void FeedbackFlash::Play() {
    // Ends any warm-up, whose second update would otherwise stop this flash.
    warmUpdates_ = -1;
    ageSeconds_ = 0;
    playing_ = true;
    gameObject().SetActive(true);
    Apply();
}

void FeedbackFlash::Stop() {
    playing_ = false;
    gameObject().SetActive(false);
}

float FeedbackFlash::Strength() const {
    // With the default times, age 1.37 is 0.15 into the fade, so the strength is 0.5.
    const float fadeAge = ageSeconds_ - growSeconds - holdSeconds;
    if (fadeAge <= 0) return 1;
    return fadeSeconds > 0 ? std::max(0.0f, 1 - fadeAge / fadeSeconds) : 0;
}

void FeedbackFlash::Update() {
    // The frame that started the warming draws it after this update; the next one hides it.
    if (warmUpdates_ >= 0 && ++warmUpdates_ >= 2) {
        warmUpdates_ = -1;
        Stop();
        return;
    }
    if (!playing_) return;
    ageSeconds_ += Time::deltaTime();
    if (ageSeconds_ >= TotalSeconds()) {
        Stop();
        return;
    }
    Apply();
}

void FeedbackFlash::Apply() {
    if (Transform* part = popPart.Get()) {
        // Ease out: most of the growth in the first frames.
        const float t = growSeconds > 0 ? std::min(1.0f, ageSeconds_ / growSeconds) : 1;
        const float scale = startScale + (1 - startScale) * std::sin(t * Mathf::PI * 0.5f);
        part->SetLocalScale({scale, scale, 1});
    }
    SetStrength(Strength());
}

void FeedbackFlash::SetStrength(float strength) {
    // Scales the stored alpha, not the current one, so repeated calls don't compound.
    for (std::size_t i = 0; i < graphics_.size(); ++i)
        if (Graphic* g = graphics_[i].Get()) g->color.a = alphas_[i] * strength;
}

}  // namespace yc
