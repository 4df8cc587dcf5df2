/*
 * Reads the stored coin total, clamps the sum and writes it back: 5 plus -8 stores 0.
 */
#include "game/data/Wallet.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/data/PrefKeys.h"

namespace yc {

void Wallet::Add(int amount) {
    PlayerPrefs::SetInt(PrefKeys::kTotalCoins, Sum(PlayerPrefs::GetInt(PrefKeys::kTotalCoins, 0), amount));
}

}  // namespace yc
