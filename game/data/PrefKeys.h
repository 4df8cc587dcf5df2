#pragma once
// Every key the game keeps in the settings store, named once. The texts are the stored keys: changing
// one loses what players already have under it.
#include <string_view>

#include "game/assets/models/EquipmentCatalogue.h"

namespace yc::PrefKeys {

// Coins, equipment and the shop.
inline constexpr std::string_view kTotalCoins = "TotalCoins";
inline constexpr std::string_view kUnlockLevel = "unlocklevel";
inline constexpr std::string_view kUseBow = "UseBow";
inline constexpr std::string_view kUseArrow = "UseArrow";
inline constexpr std::string_view kUseBowStyle = "UseBowStyle";
inline constexpr std::string_view kUseArrowStyle = "UseArrowStyle";
// "Bow2".."Bow5" and "Arrow2".."Arrow5": 1 once bought (item 1 is owned from the start). By item number,
// from the catalogue's rows, where each item names its key.
inline constexpr const auto& kBowOwned = EquipmentCatalogue::kBowOwnedKeys;
inline constexpr const auto& kArrowOwned = EquipmentCatalogue::kArrowOwnedKeys;

// The profile and the records the menu shows.
inline constexpr std::string_view kPlayerName = "PlayerName";
inline constexpr std::string_view kName = "Name";
inline constexpr std::string_view kCountryFlag = "CountryFlag";
// Which country list "CountryFlag" counts in: absent or 1 before the list began with a neutral entry, 2 since.
inline constexpr std::string_view kCountryList = "CountryList";
inline constexpr std::string_view kBestScore = "BestScore";
inline constexpr std::string_view kBestDistance = "BestDistance";

// Start panels the player chose to skip.
inline constexpr std::string_view kArcadeSkipHelp = "ArcadeSkipHelp";
inline constexpr std::string_view kTimeSkipHelp = "TimeSkipHelp";
inline constexpr std::string_view kDistanceSkipHelp = "DistanceSkipHelp";

// The ad managers' switches and cached verdicts.
inline constexpr std::string_view kRemoveAds = "RemoveAds";
inline constexpr std::string_view kRemoveAdsSecond = "REMOVEADS";
inline constexpr std::string_view kIsResession = "isResession";
inline constexpr std::string_view kIsLowTotalRam = "IsLowTotalRAM";

// Our own additions: spoken lines shown as captions (1 on), and the ring-tier palette (0 standard,
// 1 colour-blind safe).
inline constexpr std::string_view kCaptions = "Captions";
inline constexpr std::string_view kTierPalette = "TierPalette";
// 1: the focus of the keys and pad is spoken, and panels say their title (0 by default).
inline constexpr std::string_view kSpokenMenus = "SpokenMenus";

}  // namespace yc::PrefKeys
