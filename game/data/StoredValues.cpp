#include "game/data/StoredValues.h"

#include <climits>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/data/Levels.h"
#include "game/data/PrefKeys.h"

namespace yc {
namespace {

struct Range {
    std::string_view key;
    int min, max, fallback;
};

// Only keys whose meaning bounds them; the rest (a profile name, a country index) are the menus' to
// take as they come.
constexpr int kItems = 5;
constexpr Range kRanges[] = {
    {PrefKeys::kTotalCoins, 0, INT_MAX, 0}, {PrefKeys::kUnlockLevel, 0, Levels::kCount, 0},
    {PrefKeys::kUseBow, 0, kItems, 0},      {PrefKeys::kUseArrow, 0, kItems, 0},
    {PrefKeys::kBowOwned[2], 0, 1, 0},      {PrefKeys::kBowOwned[3], 0, 1, 0},
    {PrefKeys::kBowOwned[4], 0, 1, 0},      {PrefKeys::kBowOwned[5], 0, 1, 0},
    {PrefKeys::kArrowOwned[2], 0, 1, 0},    {PrefKeys::kArrowOwned[3], 0, 1, 0},
    {PrefKeys::kArrowOwned[4], 0, 1, 0},    {PrefKeys::kArrowOwned[5], 0, 1, 0},
    {PrefKeys::kBestScore, 0, INT_MAX, 0},  {PrefKeys::kCaptions, 0, 1, 0},
    {PrefKeys::kTierPalette, 0, 1, 0},
};

}  // namespace

int StoredValues::ReplaceOutOfRange() {
    std::string replaced;
    int count = 0;
    PlayerPrefs::Batch all;
    for (const Range& range : kRanges) {
        if (!PlayerPrefs::HasKey(range.key)) continue;
        // A value of another type reads as the default everywhere already.
        const int value = PlayerPrefs::GetInt(range.key, range.fallback);
        if (value >= range.min && value <= range.max) continue;
        replaced += (replaced.empty() ? "" : ", ") + std::string(range.key) + " " + std::to_string(value);
        PlayerPrefs::SetInt(range.key, range.fallback);
        ++count;
    }
    if (count > 0)
        Debug::LogWarning("settings store holds values out of range (" + replaced + "): using the defaults for them");
    return count;
}

}  // namespace yc
