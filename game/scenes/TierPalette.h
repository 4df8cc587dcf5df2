#pragma once
// The colours the match HUD gives the five ring tiers (yellow first), by the player's choice in the
// settings ("TierPalette"): 0 the target's own colours, 1 a colour-blind-safe set whose tiers also
// differ in lightness, so no two are told apart by hue alone.
#include <array>

#include "engine/core/Math.h"

namespace yc {

class TierPalette {
public:
    static constexpr int kTierCount = 5;
    using Colors = std::array<Color, kTierCount>;

    static const Colors& Standard();
    static const Colors& ColourBlindSafe();
    // The palette the store holds the choice of; anything but 1 is the standard one.
    static const Colors& Chosen();
};

}  // namespace yc
