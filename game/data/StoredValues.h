#pragma once
// The store's game values checked once at start: a value outside what it can mean (negative coins, a
// level past the last, a flag of 7, as a hand edit or another tool can leave) is replaced by its
// default, all of them named in one warning.
namespace yc {

class StoredValues {
public:
    // Returns how many values were replaced.
    static int ReplaceOutOfRange();
};

}  // namespace yc
