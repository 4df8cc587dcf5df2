// The way through the scenes: the splash hands over to the menu after 3 s of game time; the level panel
// opens the levels reached and loads the chosen one in the background behind the loading screen; every
// play scene stands in the place the match chose, with that place's weather.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/SkyEnvironment.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/GameManager.h"
#include "game/frontend/EnvironmentScript.h"
#include "game/frontend/LevelSelectionScript.h"
#include "game/scenes/Environments.h"
#include "game/scenes/PlayScene.h"
#include "tests/support/MenuFixture.h"

namespace yc {
namespace {

// Follows the player from the splash through the level panel into the play scenes. GameManager
// carries the choice across each load: Selected_Level picks the place in the level mode,
// Selected_Environment in the plain play scene, and EnvironmentScript reports the place that was
// really built. PlayerPrefs supplies the progress that decides which levels open. Loads take
// several frames, so the tests step frames or wait for a scene before they look at it.
class SceneFlowTest : public test::MenuFixture {
protected:
    // Entry 0 is level 1. The level panel must already be open, since the result of At is used
    // without a null check.
    std::vector<bool> Pressable() {
        std::vector<bool> open;
        for (int level = 1; level <= 25; ++level)
            open.push_back(
                At("Canvas/Panel_Levels/Level" + std::to_string(level))->GetComponent<Button>()->interactable);
        return open;
    }
};

TEST_F(SceneFlowTest, TheSplashWaitsThreeSecondsOfGameTime) {
    Open(0);
    // 170 frames fall short of the three seconds and 185 in all go past them, so the handover has
    // to come between the two.
    StepFrames(170);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    StepFrames(15);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "0_Menu");
}

TEST_F(SceneFlowTest, TheLevelPanelOpensTheLevelsReached) {
    // The count is unlocklevel + 1, held to the 25 levels there are: 3 opens 4, 24 opens 25, and
    // 99 still opens 25. A missing key behaves like 0 and opens level 1.
    struct Case {
        int unlocklevel;  // -1: never written
        int open;         // levels pressable from the first
    } cases[] = {{-1, 1}, {0, 1}, {3, 4}, {24, 25}, {99, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlocklevel);
        // Clears the previous row's value; without this the row that writes no key would not be
        // testing a missing one.
        PlayerPrefs::DeleteAll();
        if (c.unlocklevel >= 0) PlayerPrefs::SetInt("unlocklevel", c.unlocklevel);
        Open(1);
        Click("Canvas/MainMenu/Story_Mode_Btn");
        ASSERT_NE(At("Canvas/Panel_Levels"), nullptr) << "the level button opens the panel";
        EXPECT_EQ(GameManager::Instance().Game_Mode, 1);
        const std::vector<bool> open = Pressable();
        for (int level = 1; level <= 25; ++level) {
            EXPECT_EQ(open[level - 1], level <= c.open) << "level " << level;
            const bool padlocked = At("Canvas/Panel_Levels/Level" + std::to_string(level) + "/Lock") != nullptr;
            EXPECT_EQ(padlocked, level > c.open) << "level " << level << ": a padlock on the closed levels only";
        }
    }
    // One past -2 is -1, which is below level 1.
    PlayerPrefs::SetInt("unlocklevel", -2);  // nothing opens, not even level 1
    Open(1);
    Click("Canvas/MainMenu/Story_Mode_Btn");
    EXPECT_FALSE(Pressable()[0]);
}

TEST_F(SceneFlowTest, PickingALevelLoadsItInTheBackgroundBehindTheLoadingScreen) {
    // With 4 levels completed, level 5 is the last one open, the edge of what can be picked.
    PlayerPrefs::SetInt("unlocklevel", 4);
    Open(1);
    Click("Canvas/MainMenu/Story_Mode_Btn");
    // Drops earlier lines, so that the count and the progress figures below come from this load
    // alone.
    ClearLog();
    GameObject* five = At("Canvas/Panel_Levels/Level5");
    ASSERT_NE(five, nullptr);
    Click(*five);
    EXPECT_EQ(GameManager::Instance().Selected_Level, 5);
    EXPECT_EQ(CountLog("Selected_Level = 5"), 1);
    ASSERT_NE(At("LoadingCanvas/Loading_Screen"), nullptr) << "the loading screen is up while the load runs";
    // The press only starts the load; the menu stays the active scene until the load is done.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "0_Menu");
    // Each frame of the load writes its progress, which only grows (the bar shows the same figure).
    EXPECT_TRUE(RunUntilScene(4, 10));
    std::vector<float> progress;
    // The prefix is three characters long, so the number starts at index 3.
    for (const std::string& line : logLines())
        if (line.rfind("%: ", 0) == 0) progress.push_back(std::stof(line.substr(3)));
    // Stops here if there are too few figures, because front and back on an empty vector are
    // undefined.
    ASSERT_GE(progress.size(), 2u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // is_sorted also accepts a run of equal figures, so actual growth needs its own check.
    EXPECT_GT(progress.back(), progress.front()) << "the bar moved";
    EXPECT_EQ(GameManager::Instance().Selected_Level, 5);
}

TEST_F(SceneFlowTest, EachPlaceHasItsOwnSkyAndWeather) {
    // Numbers 0 to 7 show themselves; 8 and -1 lie outside the table and fall back to place 0.
    // Snow falls in 2 only, rain in 4, 5 and 6.
    struct Case {
        int selected;
        int shown;
        bool snow, rain;
    } cases[] = {{0, 0, false, false}, {1, 1, false, false}, {2, 2, true, false}, {3, 3, false, false},
                 {4, 4, false, true},  {5, 5, false, true},  {6, 6, false, true}, {7, 7, false, false},
                 {8, 0, false, false}, {-1, 0, false, false}};
    std::vector<Color> skies;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        GameManager::Instance().Selected_Environment = c.selected;
        LoadPlayScene();
        const EnvironmentScript& env = *GameObject::Find("EnvironmentScript")->GetComponent<EnvironmentScript>();
        EXPECT_EQ(env.environmentInUse(), c.shown);
        ASSERT_NE(env.placed(), nullptr);
        EXPECT_EQ(env.placed()->name(), std::string("Environment_") + Environments::Name(c.shown));
        EXPECT_EQ(GameObject::Find("Snow") != nullptr, c.snow);
        EXPECT_EQ(GameObject::Find("Rain") != nullptr, c.rain);
        ASSERT_NE(SkyEnvironment::Active(), nullptr);
        EXPECT_EQ(SkyEnvironment::Active()->environment.sky.top, Environments::Sky(c.shown).sky.top);
        // Rows that fall back are left out: they repeat the sky of place 0 and would fail the
        // comparison below, which wants every pair to differ.
        if (c.selected == c.shown) skies.push_back(SkyEnvironment::Active()->environment.sky.top);
    }
    for (std::size_t i = 0; i < skies.size(); ++i)
        for (std::size_t j = i + 1; j < skies.size(); ++j) EXPECT_NE(skies[i], skies[j]) << i << " and " << j;
}

TEST_F(SceneFlowTest, ALevelStandsInThePlaceItsRowNames) {
    struct Case {
        int level, place;
        bool snow, rain;
    } cases[] = {{1, 0, false, false}, {6, 1, false, false}, {11, 2, true, false}, {8, 5, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Only the level is set here, so the place must come from the level's own row. It does not
        // rise with the number: level 8 stands in place 5, level 11 in place 2.
        GameManager::Instance().Selected_Level = c.level;
        Open(4);
        EXPECT_EQ(GameObject::Find("EnvironmentScript")->GetComponent<EnvironmentScript>()->environmentInUse(),
                  c.place);
        EXPECT_EQ(GameObject::Find("Snow") != nullptr, c.snow);
        EXPECT_EQ(GameObject::Find("Rain") != nullptr, c.rain);
    }
}

}  // namespace
}  // namespace yc
