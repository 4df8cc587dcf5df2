/*
 * Adds a payout to the stored coin total, counting an absent total as 0.
 */
#include "game/data/CoinWallet.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/data/PrefKeys.h"

namespace yc {

void CoinWallet::Credit(int coins) {
    PlayerPrefs::SetInt(PrefKeys::kTotalCoins, PlayerPrefs::GetInt(PrefKeys::kTotalCoins, 0) + coins);
}

}  // namespace yc
