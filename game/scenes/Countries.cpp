/*
 * Holds the country list and picks an entry from the system's locale. A country is known by its
 * index in one table: the names are shown in that order, the locale lookup returns that index, and
 * the player's stored choice is that index too. Index 0 is the neutral entry and doubles as the
 * answer when no country can be told. Because the index is stored, a change of order needs an
 * upgrade step, as the one at the end does for the neutral entry.
 */
#include "game/scenes/Countries.h"

#include <cstdlib>

#include "engine/platform/PlayerPrefs.h"
#include "game/data/PrefKeys.h"

namespace yc {

namespace {

// One row of the table. Inserting, removing or moving a row changes what the stored indices after
// it mean, so such a change needs a new list version and a matching step in UpgradeStoredChoice.
struct Country {
    const char* code;  // ISO 3166-1 alpha-2, as a locale's territory names it
    const char* name;
};

// In English alphabetical order, after the neutral entry.
constexpr Country kCountries[] = {
    {"", Countries::kNone},
    {"AF", "Afghanistan"},
    {"AL", "Albania"},
    {"DZ", "Algeria"},
    {"AD", "Andorra"},
    {"AO", "Angola"},
    {"AG", "Antigua and Barbuda"},
    {"AR", "Argentina"},
    {"AM", "Armenia"},
    {"AU", "Australia"},
    {"AT", "Austria"},
    {"AZ", "Azerbaijan"},
    {"BS", "Bahamas"},
    {"BH", "Bahrain"},
    {"BD", "Bangladesh"},
    {"BB", "Barbados"},
    {"BY", "Belarus"},
    {"BE", "Belgium"},
    {"BZ", "Belize"},
    {"BJ", "Benin"},
    {"BT", "Bhutan"},
    {"BO", "Bolivia"},
    {"BA", "Bosnia and Herzegovina"},
    {"BW", "Botswana"},
    {"BR", "Brazil"},
    {"BN", "Brunei"},
    {"BG", "Bulgaria"},
    {"BF", "Burkina Faso"},
    {"BI", "Burundi"},
    {"CV", "Cabo Verde"},
    {"KH", "Cambodia"},
    {"CM", "Cameroon"},
    {"CA", "Canada"},
    {"CF", "Central African Republic"},
    {"TD", "Chad"},
    {"CL", "Chile"},
    {"CN", "China"},
    {"CO", "Colombia"},
    {"KM", "Comoros"},
    {"CG", "Congo"},
    {"CR", "Costa Rica"},
    {"CI", "Côte d'Ivoire"},
    {"HR", "Croatia"},
    {"CU", "Cuba"},
    {"CY", "Cyprus"},
    {"CZ", "Czechia"},
    {"CD", "Democratic Republic of the Congo"},
    {"DK", "Denmark"},
    {"DJ", "Djibouti"},
    {"DM", "Dominica"},
    {"DO", "Dominican Republic"},
    {"EC", "Ecuador"},
    {"EG", "Egypt"},
    {"SV", "El Salvador"},
    {"GQ", "Equatorial Guinea"},
    {"ER", "Eritrea"},
    {"EE", "Estonia"},
    {"SZ", "Eswatini"},
    {"ET", "Ethiopia"},
    {"FJ", "Fiji"},
    {"FI", "Finland"},
    {"FR", "France"},
    {"GA", "Gabon"},
    {"GM", "Gambia"},
    {"GE", "Georgia"},
    {"DE", "Germany"},
    {"GH", "Ghana"},
    {"GR", "Greece"},
    {"GD", "Grenada"},
    {"GT", "Guatemala"},
    {"GN", "Guinea"},
    {"GW", "Guinea-Bissau"},
    {"GY", "Guyana"},
    {"HT", "Haiti"},
    {"HN", "Honduras"},
    {"HU", "Hungary"},
    {"IS", "Iceland"},
    {"IN", "India"},
    {"ID", "Indonesia"},
    {"IR", "Iran"},
    {"IQ", "Iraq"},
    {"IE", "Ireland"},
    {"IL", "Israel"},
    {"IT", "Italy"},
    {"JM", "Jamaica"},
    {"JP", "Japan"},
    {"JO", "Jordan"},
    {"KZ", "Kazakhstan"},
    {"KE", "Kenya"},
    {"KI", "Kiribati"},
    {"KW", "Kuwait"},
    {"KG", "Kyrgyzstan"},
    {"LA", "Laos"},
    {"LV", "Latvia"},
    {"LB", "Lebanon"},
    {"LS", "Lesotho"},
    {"LR", "Liberia"},
    {"LY", "Libya"},
    {"LI", "Liechtenstein"},
    {"LT", "Lithuania"},
    {"LU", "Luxembourg"},
    {"MG", "Madagascar"},
    {"MW", "Malawi"},
    {"MY", "Malaysia"},
    {"MV", "Maldives"},
    {"ML", "Mali"},
    {"MT", "Malta"},
    {"MH", "Marshall Islands"},
    {"MR", "Mauritania"},
    {"MU", "Mauritius"},
    {"MX", "Mexico"},
    {"FM", "Micronesia"},
    {"MD", "Moldova"},
    {"MC", "Monaco"},
    {"MN", "Mongolia"},
    {"ME", "Montenegro"},
    {"MA", "Morocco"},
    {"MZ", "Mozambique"},
    {"MM", "Myanmar"},
    {"NA", "Namibia"},
    {"NR", "Nauru"},
    {"NP", "Nepal"},
    {"NL", "Netherlands"},
    {"NZ", "New Zealand"},
    {"NI", "Nicaragua"},
    {"NE", "Niger"},
    {"NG", "Nigeria"},
    {"KP", "North Korea"},
    {"MK", "North Macedonia"},
    {"NO", "Norway"},
    {"OM", "Oman"},
    {"PK", "Pakistan"},
    {"PW", "Palau"},
    {"PS", "Palestine"},
    {"PA", "Panama"},
    {"PG", "Papua New Guinea"},
    {"PY", "Paraguay"},
    {"PE", "Peru"},
    {"PH", "Philippines"},
    {"PL", "Poland"},
    {"PT", "Portugal"},
    {"QA", "Qatar"},
    {"RO", "Romania"},
    {"RU", "Russia"},
    {"RW", "Rwanda"},
    {"KN", "Saint Kitts and Nevis"},
    {"LC", "Saint Lucia"},
    {"VC", "Saint Vincent and the Grenadines"},
    {"WS", "Samoa"},
    {"SM", "San Marino"},
    {"ST", "São Tomé and Príncipe"},
    {"SA", "Saudi Arabia"},
    {"SN", "Senegal"},
    {"RS", "Serbia"},
    {"SC", "Seychelles"},
    {"SL", "Sierra Leone"},
    {"SG", "Singapore"},
    {"SK", "Slovakia"},
    {"SI", "Slovenia"},
    {"SB", "Solomon Islands"},
    {"SO", "Somalia"},
    {"ZA", "South Africa"},
    {"KR", "South Korea"},
    {"SS", "South Sudan"},
    {"ES", "Spain"},
    {"LK", "Sri Lanka"},
    {"SD", "Sudan"},
    {"SR", "Suriname"},
    {"SE", "Sweden"},
    {"CH", "Switzerland"},
    {"SY", "Syria"},
    {"TW", "Taiwan"},
    {"TJ", "Tajikistan"},
    {"TZ", "Tanzania"},
    {"TH", "Thailand"},
    {"TL", "Timor-Leste"},
    {"TG", "Togo"},
    {"TO", "Tonga"},
    {"TT", "Trinidad and Tobago"},
    {"TN", "Tunisia"},
    {"TR", "Türkiye"},
    {"TM", "Turkmenistan"},
    {"TV", "Tuvalu"},
    {"UG", "Uganda"},
    {"UA", "Ukraine"},
    {"AE", "United Arab Emirates"},
    {"GB", "United Kingdom"},
    {"US", "United States"},
    {"UY", "Uruguay"},
    {"UZ", "Uzbekistan"},
    {"VU", "Vanuatu"},
    {"VA", "Vatican City"},
    {"VE", "Venezuela"},
    {"VN", "Vietnam"},
    {"YE", "Yemen"},
    {"ZM", "Zambia"},
    {"ZW", "Zimbabwe"},
};

// The names alone, copied at compile time in table order, so entry i here and row i of kCountries
// are the same country.
constexpr auto kNames = [] {
    std::array<const char*, std::size(kCountries)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = kCountries[i].name;
    return names;
}();

}  // namespace

// The span points at a constant that lasts as long as the program, so callers may keep it.
std::span<const char* const> Countries::Names() { return kNames; }

// Cuts the territory out of a locale name and looks it up. "de_AT.UTF-8@euro" becomes
// "AT.UTF-8@euro", then "AT", which is row 10, Austria. The comparison is exact, so "de_at" gives
// 0.
int Countries::FromLocale(std::string_view locale) {
    // language[_TERRITORY][.codeset][@modifier]; "C" and "POSIX" name no place.
    const std::size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos) return 0;
    std::string_view territory = locale.substr(underscore + 1);
    // With neither mark present the search gives npos, and substr then keeps the whole rest, as
    // for "en_US".
    territory = territory.substr(0, territory.find_first_of(".@"));
    // Turns away forms that are not a two-letter code, such as "en_001" or the "Hant_TW" left from
    // "zh_Hant_TW".
    if (territory.size() != 2) return 0;
    // Starts at 1 because row 0 is the neutral entry and has no code to match.
    for (std::size_t i = 1; i < std::size(kCountries); ++i)
        if (territory == kCountries[i].code) return static_cast<int>(i);
    // A well-formed code that the table lacks, as in "es_PR", also ends at the neutral entry.
    return 0;
}

// An empty variable counts as unset and the next one is tried. One that is set but names no
// country still ends the search: LC_ALL=C with LANG=de_DE.UTF-8 gives 0, not Germany.
int Countries::SystemDefault() {
    // The variables the C library reads for messages, in its order: the first one set decides.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return FromLocale(value);
    return 0;
}

// Moves a choice stored under the old numbering to the present one, once. It has to run before the
// stored index is used: an old 9 meant Austria, which is now 10, while 9 is now Australia.
void Countries::UpgradeStoredChoice() {
    // A missing version key reads as 1, the list without the neutral entry. The check also stops a
    // second run from shifting the choice again.
    if (PlayerPrefs::GetInt(PrefKeys::kCountryList, 1) >= kListVersion) return;
    // A choice stored before the neutral entry came first points one entry too early now.
    PlayerPrefs::Batch both;
    // Without a stored choice nothing is shifted; otherwise 0 + 1 would store Afghanistan for a
    // player who never chose.
    if (PlayerPrefs::HasKey(PrefKeys::kCountryFlag))
        PlayerPrefs::SetInt(PrefKeys::kCountryFlag, PlayerPrefs::GetInt(PrefKeys::kCountryFlag, 0) + 1);
    // Written even when there was no choice to move, so that one made later, already in the new
    // numbering, is not shifted at the next run.
    PlayerPrefs::SetInt(PrefKeys::kCountryList, kListVersion);
}

}  // namespace yc
