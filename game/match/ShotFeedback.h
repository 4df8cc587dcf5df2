#pragma once
// What the HUD says about every shot, beside the texts the mode rules write: a "Miss" word
// after every miss, at the miss label's place, and after every hit a badge in the ring's tier
// colour around the place where the ring score rises, with "Bullseye!" over it for a 10.
// No rule reads any of it.
//
// It listens to the arrow's class-wide events, so it must subscribe before the mode
// controller does (the play scene builds it first): it then hears a hit or miss while the
// shooter's current arrow is still the one that landed, before the controller nocks the next.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace yc {

class FeedbackFlash;
class GameObject;
class Image;

class ShotFeedback : public Behaviour {
public:
    Ref<FeedbackFlash> missWord;     // "Miss"
    Ref<FeedbackFlash> ringBadge;    // the ring in the tier colour, with its rims
    Ref<Image> ringColour;           // on ringBadge: takes the tier colour of each hit
    std::array<Ref<Image>, 2> rims;  // on ringBadge: outer and inner edge, dark on light tiers
    Ref<GameObject> bullseyeWord;    // on ringBadge: "Bullseye!" over the ring, shown for a 10
    std::array<Color, 5> colors{};   // tier colours, yellow first
    Color darkRim{0.05f, 0.05f, 0.07f, 0.95f};
    Color lightRim{0.95f, 0.95f, 0.95f, 0.95f};

    static constexpr int kBullseyeScore = 10;

    void OnEnable() override;
    void OnDisable() override;

    void Hit(int targetScore, float distance);
    void Fail();
};

}  // namespace yc
