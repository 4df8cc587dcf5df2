// How every mode sorts a ring score: tier, sector slot and colour index.
#include <gtest/gtest.h>

#include "game/match/RingTier.h"

namespace yc {
namespace {

TEST(RingTier, SortsEveryScoreIntoOneOfFiveTiers) {
    using T = RingTier::Tier;
    struct Case {
        int score;
        T tier;
        int slot, color;
    } cases[] = {
        {10, T::Yellow, 4, 0}, {9, T::Yellow, 4, 0}, {11, T::Yellow, 4, 0},  // above the face still counts as yellow
        {8, T::Red, 3, 1},     {7, T::Red, 3, 1},    {6, T::Blue, 2, 2},    {5, T::Blue, 2, 2},
        {4, T::Black, 1, 3},   {3, T::Black, 1, 3},  {2, T::White, 0, 4},   {1, T::White, 0, 4},
        {0, T::White, 0, 4},   {-5, T::White, 0, 4},  // a mis-named ring can never index out of range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(RingTier::Of(c.score), c.tier);
        EXPECT_EQ(RingTier::SectorSlot(c.score), c.slot);
        EXPECT_EQ(RingTier::ColorIndex(c.score), c.color);
    }
    EXPECT_EQ(RingTier::SlotName(0), "white");
    EXPECT_EQ(RingTier::SlotName(4), "yellow");
}

}  // namespace
}  // namespace yc
