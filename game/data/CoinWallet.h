#pragma once
// The player's coins in the settings store: every payout (a level won, a rewarded ad watched)
// goes through here, so a payout is one read-and-add of the one key.
namespace yc {

class CoinWallet {
public:
    // Adds `coins` to the stored total. Inside a PlayerPrefs::Batch the new total is committed
    // with the rest of the batch.
    static void Credit(int coins);
};

}  // namespace yc
