#pragma once
// The player's coins in the settings store. A total near the int limit plus a reward stays at the
// limit: it never wraps to a negative total.
#include <climits>

namespace yc {

class Wallet {
public:
    // total + amount, held within 0..INT_MAX.
    static constexpr int Sum(int total, int amount) {
        const long long sum = static_cast<long long>(total) + amount;
        return sum > INT_MAX ? INT_MAX : sum < 0 ? 0 : static_cast<int>(sum);
    }
    // Adds `amount` to "TotalCoins" and stores it (inside the caller's Batch, if any).
    static void Add(int amount);
};

}  // namespace yc
