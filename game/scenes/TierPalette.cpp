#include "game/scenes/TierPalette.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/data/PrefKeys.h"

namespace yc {

const TierPalette::Colors& TierPalette::Standard() {
    static constexpr Colors colors{{
        {1.0f, 0.84f, 0.1f, 1},    // yellow
        {0.9f, 0.16f, 0.14f, 1},   // red
        {0.2f, 0.45f, 0.95f, 1},   // blue
        {0.1f, 0.1f, 0.1f, 1},     // black
        {0.96f, 0.96f, 0.96f, 1},  // white
    }};
    return colors;
}

const TierPalette::Colors& TierPalette::ColourBlindSafe() {
    // Hues that stay apart for red-green colour blindness, stepped in lightness: a pale yellow, a mid
    // orange, a dark blue, black, and white with a blue tint that the pale yellow is not.
    static constexpr Colors colors{{
        {1.0f, 0.93f, 0.45f, 1},
        {0.85f, 0.45f, 0.0f, 1},
        {0.0f, 0.3f, 0.6f, 1},
        {0.05f, 0.05f, 0.05f, 1},
        {0.9f, 0.95f, 1.0f, 1},
    }};
    return colors;
}

const TierPalette::Colors& TierPalette::Chosen() {
    return PlayerPrefs::GetInt(PrefKeys::kTierPalette, 0) == 1 ? ColourBlindSafe() : Standard();
}

}  // namespace yc
