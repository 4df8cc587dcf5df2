// Coins never wrap, and game values the store holds out of their range are put back to their defaults.
#include <gtest/gtest.h>

#include <climits>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/data/PrefKeys.h"
#include "game/data/StoredValues.h"
#include "game/data/Wallet.h"

namespace yc {
namespace {

// Tries the coin sum and the range check of stored integers against the live preference store. The
// tests that write there begin with PlayerPrefs::Close and finish with DeleteAll, because the
// store is static and its values would otherwise reach the next test. The range check is judged by
// its return count, by the values left behind and by the log, which is redirected into a local
// vector while the test runs. The last test only compares the key tables with fixed names.
TEST(Wallet, CoinsSaturateAtTheIntLimitAndNeverGoNegative) {
    // The true sum would pass the limit by 48, so it stops at INT_MAX instead of wrapping to a
    // negative number.
    EXPECT_EQ(Wallet::Sum(INT_MAX - 52, 100), INT_MAX);
    EXPECT_EQ(Wallet::Sum(INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(Wallet::Sum(300, 100), 400);
    // 50 - 100 would be -50; the lower bound lifts it to 0.
    EXPECT_EQ(Wallet::Sum(50, -100), 0);
    PlayerPrefs::Close();
    // The same figures as the first check, this time through the stored total, so the clamped sum
    // must also be what gets saved.
    PlayerPrefs::SetInt(PrefKeys::kTotalCoins, INT_MAX - 52);
    Wallet::Add(100);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kTotalCoins), INT_MAX);
    PlayerPrefs::DeleteAll();
}

TEST(StoredValues, ValuesOutOfRangeAreReplacedByTheirDefaultsWithOneWarning) {
    PlayerPrefs::Close();
    std::vector<std::string> warnings;
    Debug::SetEchoToStderr(false);
    Debug::SetListener([&](LogLevel level, std::string_view line) {
        if (level != LogLevel::Info) warnings.emplace_back(line);
    });
    PlayerPrefs::SetInt(PrefKeys::kTotalCoins, -500);
    PlayerPrefs::SetInt(PrefKeys::kUnlockLevel, 26);
    PlayerPrefs::SetInt(PrefKeys::kUseBow, 3);
    PlayerPrefs::SetInt(PrefKeys::kBowOwned[3], 1);
    PlayerPrefs::SetInt(PrefKeys::kArrowOwned[2], 7);
    PlayerPrefs::SetInt(PrefKeys::kBowOwned[5], 2);
    // Four of the six values are bad: -500, 26, 7 and 2. The bow in use (3) and the owned mark 1
    // on Bow3 are legal and do not count.
    EXPECT_EQ(StoredValues::ReplaceOutOfRange(), 4);
    // The fallback 1 differs from the expected 0, so this passes only if a 0 is really stored; a
    // deleted key would read as 1.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kTotalCoins, 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kUnlockLevel, 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kArrowOwned[2], 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kUseBow), 3) << "values in range are kept";
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kBowOwned[3]), 1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kBowOwned[5], 1), 0) << "the last bow's key is checked too";
    // The order in the message is coins, level, bows, arrows, not the order of the writes above,
    // where Arrow2 came before Bow5.
    EXPECT_NE(warnings[0].find("TotalCoins -500, unlocklevel 26, Bow5 2, Arrow2 7"), std::string::npos) << warnings[0];
    // The first pass stored the defaults, so a second one finds nothing to replace.
    EXPECT_EQ(StoredValues::ReplaceOutOfRange(), 0);
    // The listener holds a reference to the local vector and must be gone before the test returns,
    // or a later log line would write into a dead object.
    Debug::SetListener({});
    Debug::SetEchoToStderr(true);
    PlayerPrefs::DeleteAll();
}

// The keys come from the catalogue's rows; players' files hold them under exactly these names.
TEST(StoredValues, TheOwnedKeysAreTheOnesStoredFilesHold) {
    const std::vector<std::string_view> bows(PrefKeys::kBowOwned.begin(), PrefKeys::kBowOwned.end());
    const std::vector<std::string_view> arrows(PrefKeys::kArrowOwned.begin(), PrefKeys::kArrowOwned.end());
    EXPECT_EQ(bows, (std::vector<std::string_view>{"", "", "Bow2", "Bow3", "Bow4", "Bow5"}));
    EXPECT_EQ(arrows, (std::vector<std::string_view>{"", "", "Arrow2", "Arrow3", "Arrow4", "Arrow5"}));
}

}  // namespace
}  // namespace yc
