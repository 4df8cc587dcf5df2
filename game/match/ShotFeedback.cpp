/*
 * Shows a badge or a miss word over the landed arrow by listening to the arrow's static hit and
 * miss events while enabled. Each handler first stops the other's flash, then needs both its own
 * widget and the arrow's tip before it places and plays anything. The badge is recoloured on each
 * hit, since one object serves them all.
 */
#include "game/match/ShotFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/match/FeedbackFlash.h"
#include "game/match/HitPopUps.h"
#include "game/match/RingTier.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Shooter.h"

namespace yc {

namespace {

void Stop(const Ref<FeedbackFlash>& flash) {
    if (FeedbackFlash* f = flash.Get()) f->Stop();
}

// Perceived lightness, 0..1: a dark rim reads on a light tier colour and the other way round.
float Lightness(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

}  // namespace

void ShotFeedback::OnEnable() {
    Arrow::OnHit.Subscribe(this, &ShotFeedback::Hit);
    Arrow::OnFail.Subscribe(this, &ShotFeedback::Fail);
}

// Mirrors OnEnable pair for pair, so no event calls a disabled listener.
void ShotFeedback::OnDisable() {
    Arrow::OnHit.Unsubscribe(this, &ShotFeedback::Hit);
    Arrow::OnFail.Unsubscribe(this, &ShotFeedback::Fail);
}

void ShotFeedback::Hit(int targetScore, float /*distance*/) {
    // Stopped before the early return, so an old "Miss" goes away even when the badge can't be
    // shown.
    Stop(missWord);
    FeedbackFlash* badge = ringBadge.Get();
    const Transform* tip = HitPopUps::ArrowTip(Shooter::shooterr.Get());
    if (!badge || !tip) return;
    const Color tierColour = colors[static_cast<std::size_t>(RingTier::ColorIndex(targetScore))];
    if (Image* ring = ringColour.Get()) ring->color = tierColour;
    // Pure yellow has lightness 0.886 and gets dark rims; pure red, at 0.299, gets light ones.
    for (const Ref<Image>& rim : rims)
        if (Image* r = rim.Get()) r->color = Lightness(tierColour) > 0.35f ? darkRim : lightRim;
    // Set both ways each time, or a 9 after a 10 would keep the word.
    if (GameObject* bullseye = bullseyeWord.Get()) bullseye->SetActive(targetScore >= kBullseyeScore);
    HitPopUps::PlaceRingBadge(badge->gameObject(), tip->position());
    badge->Play();
}

void ShotFeedback::Fail() {
    Stop(ringBadge);
    FeedbackFlash* word = missWord.Get();
    const Transform* tip = HitPopUps::ArrowTip(Shooter::shooterr.Get());
    if (!word || !tip) return;
    HitPopUps::PlaceMissWord(word->gameObject(), tip->position());
    word->Play();
}

}  // namespace yc
