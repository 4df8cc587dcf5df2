/*
 * Sorts a ring score into one of five tiers and derives the colour index and sector slot from that
 * one decision, so they can't disagree.
 */
#include "game/match/RingTier.h"

#include "engine/core/Assert.h"

namespace yc {

// Tested from the top down, so a lower bound is enough: 8 fails 9, passes 7, and is Red.
RingTier::Tier RingTier::Of(int ringScore) {
    if (ringScore >= 9) return Tier::Yellow;
    if (ringScore >= 7) return Tier::Red;
    if (ringScore >= 5) return Tier::Blue;
    if (ringScore >= 3) return Tier::Black;
    return Tier::White;
}

int RingTier::ColorIndex(int ringScore) { return static_cast<int>(Of(ringScore)); }

// Slots run opposite to colours: 8 has colour 1, so slot 5 - 1 - 1 = 3.
int RingTier::SectorSlot(int ringScore) { return kTierCount - 1 - ColorIndex(ringScore); }

std::string_view RingTier::SlotName(int slot) {
    static constexpr std::string_view names[kTierCount] = {"white", "black", "blue", "red", "yellow"};
    YC_ASSERT(slot >= 0 && slot < kTierCount, "sector slots are 0 to 4");
    return names[slot];
}

}  // namespace yc
