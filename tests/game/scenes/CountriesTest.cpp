// The profile's country list: a neutral first entry, the locale's country chosen until the player saves
// one, and choices stored before the neutral entry came first still naming the same country.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Dropdown.h"
#include "game/frontend/MenuController.h"
#include "game/scenes/Countries.h"
#include "tests/support/MenuFixture.h"

namespace yc {
namespace {

std::string Name(int index) { return Countries::Names()[static_cast<std::size_t>(index)]; }

TEST(Countries, TheLocalesTerritoryPicksItsCountryAndAnythingElseTheNeutralEntry) {
    EXPECT_EQ(Name(0), "\u2014");
    const std::span<const char* const> names = Countries::Names();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "no name twice";
    const struct {
        const char* locale;
        const char* country;
    } cases[] = {
        {"en_GB.UTF-8", "United Kingdom"},
        {"de_DE", "Germany"},
        {"pt_BR.utf8@euro", "Brazil"},
        {"en_US.UTF-8", "United States"},
        {"fr_CI", "Côte d'Ivoire"},
        {"C", "\u2014"},
        {"C.UTF-8", "\u2014"},
        {"POSIX", "\u2014"},
        {"en", "\u2014"},
        {"xx_ZZ", "\u2014"},
        {"", "\u2014"},
        {"en_GBR", "\u2014"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Name(Countries::FromLocale(c.locale)), c.country);
    }
}

class CountryChoiceTest : public test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(variable);
            saved.emplace_back(variable, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(variable);
        }
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        for (const auto& [variable, value] : saved)
            if (value)
                ::setenv(variable.c_str(), value->c_str(), 1);
            else
                ::unsetenv(variable.c_str());
        MenuFixture::TearDown();
    }
    std::string Shown() {
        const Dropdown& countries = *MenuController::data->Country_Flag_DragDrop.Get();
        return countries.options[static_cast<std::size_t>(countries.value())];
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(CountryChoiceTest, ANewProfileStartsOnTheLocalesCountryOrTheNeutralEntry) {
    const struct {
        const char* variable;
        const char* value;
        const char* country;
    } cases[] = {
        {"LANG", "fr_FR.UTF-8", "France"},
        {"LC_ALL", "ja_JP.UTF-8", "Japan"},  // LC_ALL wins over LANG, still set from the row above
        {"LC_ALL", "C", "\u2014"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ::setenv(c.variable, c.value, 1);
        Open(1);
        EXPECT_EQ(Shown(), c.country);
    }
    // A saved choice wins over the locale, the neutral entry among them.
    Click("Canvas/MainMenu/Profile_Btn");
    MenuController::data->Country_Flag_DragDrop->SetValue(0);
    Click("Canvas/ProfileScreen/Card/Save_Profile_Btn");
    ::setenv("LC_ALL", "it_IT.UTF-8", 1);
    Open(1);
    EXPECT_EQ(Shown(), "\u2014");
}

TEST_F(CountryChoiceTest, AChoiceStoredBeforeTheNeutralEntryStillNamesItsCountry) {
    // Index 59 of the list that began at Afghanistan was Finland.
    PlayerPrefs::SetInt("CountryFlag", 59);
    for (int launch = 0; launch < 2; ++launch) {  // moved once, not at every launch
        SCOPED_TRACE(launch);
        Open(1);
        EXPECT_EQ(Shown(), "Finland");
        EXPECT_EQ(PlayerPrefs::GetInt("CountryList"), Countries::kListVersion);
    }
    // A choice saved in this list is kept as it is.
    Click("Canvas/MainMenu/Profile_Btn");
    MenuController::data->Country_Flag_DragDrop->SetValue(1);
    Click("Canvas/ProfileScreen/Card/Save_Profile_Btn");
    Open(1);
    EXPECT_EQ(Shown(), "Afghanistan");
}

}  // namespace
}  // namespace yc
