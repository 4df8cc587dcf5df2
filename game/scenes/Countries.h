#pragma once
// The countries of the profile's drop-down: a neutral first entry, then the countries in English
// alphabetical order. The stored choice ("CountryFlag") is an index into this list, so entries are only
// ever added at the end; the store says which list its index counts in ("CountryList").
#include <array>
#include <span>
#include <string_view>

namespace yc {

class Countries {
public:
    static constexpr const char* kNone = "\u2014";  // "—": no country chosen
    static std::span<const char* const> Names();

    // The entry of a locale's territory ("en_GB.UTF-8" is the United Kingdom), else 0, the neutral one.
    static int FromLocale(std::string_view locale);
    // The entry of the system's locale, from $LC_ALL, $LC_MESSAGES or $LANG, else 0.
    static int SystemDefault();

    // The list the store's choice counts in: 2 since the neutral entry stands first.
    static constexpr int kListVersion = 2;
    // Moves a choice stored against the list without the neutral entry onto the same country in this
    // one, once, and marks the store as counting in this list (so a choice saved later is never moved).
    static void UpgradeStoredChoice();
};

}  // namespace yc
