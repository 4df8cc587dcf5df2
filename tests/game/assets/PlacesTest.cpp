#include <gtest/gtest.h>

#include <map>

#include "game/assets/environments/Places.h"

namespace yc {
namespace {

// Each mode's random place, over every number its draw can give: the two-player mode never stands
// in the canyon; the distance mode never shows the autumn park or the marsh, and shows the moor and
// the lakeside twice as often as the rest.
TEST(PlacesTest, TheModesDrawTheirPlacesFromTheTable) {
    std::map<int, int> twoPlayer, distance;
    for (int i = 0; i < Places::TwoPlayerDrawCount(); ++i) ++twoPlayer[Places::TwoPlayerDraw(i)];
    for (int i = 0; i < Places::kCount; ++i) ++distance[Places::Of(i).distanceShows];
    EXPECT_EQ(twoPlayer, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}));
    EXPECT_EQ(distance, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {4, 2}, {5, 2}, {7, 1}}));
}

TEST(PlacesTest, ANumberOutsideTheTableReadsAsTheMeadow) {
    for (int outside : {-1, Places::kCount, 99}) {
        EXPECT_FALSE(Places::Valid(outside));
        EXPECT_STREQ(Places::Of(outside).name, "Meadow");
    }
}

}  // namespace
}  // namespace yc
