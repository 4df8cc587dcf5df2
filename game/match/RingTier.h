#pragma once
// The five ring tiers of a standard archery face, as every mode sorts a ring score:
// yellow 9 and above, red 7-8, blue 5-6, black 3-4, white 2 and below (0 and
// negative scores included, so a mis-named ring can never index out of range).
#include <string_view>

namespace yc {

class RingTier {
public:
    enum class Tier { Yellow, Red, Blue, Black, White };

    static constexpr int kTierCount = 5;

    static Tier Of(int ringScore);
    // Index of the tier's sector slot: white 0, black 1, blue 2, red 3, yellow 4.
    static int SectorSlot(int ringScore);
    // Index into a mode's five tier colours: yellow 0 ... white 4.
    static int ColorIndex(int ringScore);
    static bool IsYellow(int ringScore) { return Of(ringScore) == Tier::Yellow; }
    // The name a fresh sector slot holds: "white", "black", "blue", "red", "yellow".
    static std::string_view SlotName(int slot);
};

}  // namespace yc
