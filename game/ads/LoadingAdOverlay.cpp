/*
 * Runs a real-time count-down on screen and calls the derived overlay's decision step once, either
 * when a poll finds an ad or when the time is up. A derived class calls BeginCountDown on enabling
 * and CountDown from its Update; AdReady and DecisionStep are its answers to the two questions
 * asked here.
 */
#include "game/ads/LoadingAdOverlay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace yc {
namespace {
constexpr float kSpinStepsPerSecond = 10.0f;
}  // namespace

void LoadingAdOverlay::BeginCountDown(const char* message) {
    remainingTime = seconds_;
    isAdShown = false;
    if (Text* t = txt.Get()) t->text = message;
    ShowWaiting(true);
}

void LoadingAdOverlay::CountDown(const char* message) {
    remainingTime -= Time::unscaledDeltaTime();
    if (Text* t = txt.Get()) t->text = message;
    if (Image* ring = countRing.Get()) ring->SetFillAmount(remainingTime / seconds_);
    TurnSpinner();
    if (remainingTime < 0) return Decide();
    const int t = static_cast<int>(std::floor(remainingTime));
    // With 8 seconds to go, the first frame leaves 7.98, whose floor 7 is below 8, so it polls at
    // once; the next poll comes when the floor drops to 6.
    if (t < everySecond) {
        if (AdReady()) Decide();
        everySecond = t;
    }
}

void LoadingAdOverlay::Decide() {
    if (isAdShown) return;
    // Set before the step runs, so a further call to Decide in this enabling returns early.
    isAdShown = true;
    DecisionStep();
}

void LoadingAdOverlay::ShowApology() {
    if (Text* t = txt.Get()) t->text = kApology;
    ShowWaiting(false);
}

void LoadingAdOverlay::ShowWaiting(bool waiting) {
    if (GameObject* s = spinner.Get()) s->SetActive(waiting);
    if (Image* ring = countRing.Get()) {
        ring->gameObject().SetActive(waiting);
        ring->SetFillAmount(1.0f);
    }
}

void LoadingAdOverlay::TurnSpinner() {
    const int n = static_cast<int>(spinnerDots.size());
    if (n == 0) return;
    // Real time, so the dots go round while game time stands still.
    const int lit = static_cast<int>(Time::unscaledTime() * kSpinStepsPerSecond) % n;
    for (int k = 0; k < n; ++k) {
        Image* dot = spinnerDots[k].Get();
        if (!dot) continue;
        // Adding n keeps the remainder from going negative: with 8 dots, lit 1 and k 6 give 3, an
        // alpha of 0.34.
        const int behind = (lit - k + n) % n;  // the lit dot, then a fading tail
        dot->color.a = behind < 4 ? 1.0f - 0.22f * static_cast<float>(behind) : 0.2f;
    }
}

}  // namespace yc
