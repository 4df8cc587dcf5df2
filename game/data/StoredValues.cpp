#include "game/data/StoredValues.h"

#include <array>
#include <climits>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/assets/models/EquipmentCatalogue.h"
#include "game/data/Levels.h"
#include "game/data/PrefKeys.h"

namespace yc {
namespace {

struct Range {
    std::string_view key;
    int min, max, fallback;
};

using Catalogue = EquipmentCatalogue;

// Only keys whose meaning bounds them; the rest (a profile name, a country index) are the menus' to
// take as they come.
constexpr Range kFixedRanges[] = {
    {PrefKeys::kTotalCoins, 0, INT_MAX, 0},
    {PrefKeys::kUnlockLevel, 0, Levels::kCount, 0},
    {PrefKeys::kUseBow, 0, Catalogue::kBowCount, 0},
    {PrefKeys::kUseArrow, 0, Catalogue::kArrowCount, 0},
    {PrefKeys::kBestScore, 0, INT_MAX, 0},
    {PrefKeys::kCaptions, 0, 1, 0},
    {PrefKeys::kTierPalette, 0, 1, 0},
};
// Each bought item's flag, 0 or 1; item 1 of each kind has none.
constexpr std::size_t kOwnedCount = Catalogue::kBowCount - 1 + Catalogue::kArrowCount - 1;

template <std::size_t N, std::size_t K>
constexpr void AddOwnedKeys(std::array<Range, N>& ranges, std::size_t& n, const std::array<std::string_view, K>& keys) {
    for (std::size_t item = 2; item < K; ++item) ranges[n++] = {keys[item], 0, 1, 0};
}

constexpr auto kRanges = [] {
    std::array<Range, std::size(kFixedRanges) + kOwnedCount> ranges{};
    std::size_t n = 0;
    for (const Range& fixed : kFixedRanges) ranges[n++] = fixed;
    AddOwnedKeys(ranges, n, PrefKeys::kBowOwned);
    AddOwnedKeys(ranges, n, PrefKeys::kArrowOwned);
    return ranges;
}();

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
