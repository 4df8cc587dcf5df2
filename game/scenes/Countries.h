#pragma once
// The countries of the profile's drop-down, in English alphabetical order. The stored choice is an index
// into this list ("CountryFlag"), so entries are only ever added at the end.
#include <span>

namespace yc {

class Countries {
public:
    static std::span<const char* const> Names();
};

}  // namespace yc
