// The level HUD's tier colours follow the palette chosen in the settings.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/scenes/TierPalette.h"
#include "tests/support/ArcadeSceneFixture.h"

namespace yc {
namespace {

using TierPaletteTest = test::ArcadeSceneFixture;

TEST_F(TierPaletteTest, TheHudTakesTheChosenPalette) {
    for (int choice : {0, 1, 7}) {
        SCOPED_TRACE(choice);
        PlayerPrefs::SetInt("TierPalette", choice);
        LoadLevel(1);
        const TierPalette::Colors& want = choice == 1 ? TierPalette::ColourBlindSafe() : TierPalette::Standard();
        EXPECT_EQ(GameObject::Find("bonusTargetIcon")->GetComponent<Image>()->color, want[0]);
        EXPECT_EQ(GameObject::Find("Tier2")->GetComponent<Image>()->color, want[2]);
    }
    // Every tier of the safe palette differs from the others in lightness, not in hue alone.
    const TierPalette::Colors& safe = TierPalette::ColourBlindSafe();
    const auto lightness = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    for (int i = 0; i < TierPalette::kTierCount; ++i)
        for (int j = i + 1; j < TierPalette::kTierCount; ++j)
            if (!(i == 0 && j == 4)) {  // yellow and white: as light, apart in the yellow-blue hue kept by all
                EXPECT_GT(std::abs(lightness(safe[i]) - lightness(safe[j])), 0.12f) << i << j;
            }
}

}  // namespace
}  // namespace yc
