// What the panels of a match say: the start panel names the match about to be played (level, goal
// and arrows; a mode's time, lives or players), the end panels show the score under its label and
// the coins the ending paid, and only one panel is up at a time.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/data/IO.h"
#include "game/match/GameController.h"
#include "game/match/StartPanel.h"
#include "tests/support/ArcadeSceneFixture.h"
#include "tests/support/ModeSceneFixture.h"

namespace yc {
namespace {

// Loads real match scenes, plays, pauses or ends them, and reads the panels back as a player would
// see them. Shown looks a label up under a panel and gives its text only while both are active, so
// matching a non-empty text also proves that the panel is up. PanelsUp counts the controller's
// panels to catch two showing together. Match dereferences the controller directly, so a scene has
// to be loaded before it is called; the StartPanelFacts test needs no scene because it checks only
// the text builders.
GameController& Match() { return *GameController::data.Get(); }

// The text of a label on a panel, found by its name there; empty when it is not shown.
std::string Shown(const Ref<GameObject>& panel, std::string_view label) {
    const GameObject* p = panel.Get();
    const Transform* t = p ? p->transform().Find(label) : nullptr;
    // An unset or hidden panel and a missing or hidden label all read as an empty string, so a
    // failed comparison alone does not tell which of them it was.
    if (!p || !p->activeInHierarchy() || !t || !t->gameObject().activeInHierarchy()) return "";
    // A label that is found must carry its Text on the same object, as the component is used
    // without a check.
    return t->gameObject().GetComponent<Text>()->text;
}

int PanelsUp() {
    int up = 0;
    const GameController& m = Match();
    // The condition is grouped before the ?:, so an unset panel adds 0 and is never dereferenced.
    for (const Ref<GameObject>* panel :
         {&m.startPanel, &m.PanelPause, &m.PanelComplete, &m.Panel_Success, &m.Panel_Fail})
        up += panel->Get() && (*panel)->activeInHierarchy() ? 1 : 0;
    return up;
}

TEST(StartPanelFacts, SayTheMatchInOneLine) {
    EXPECT_EQ(StartPanel::LevelTitle(3), "Level 3");
    EXPECT_EQ(StartPanel::LevelFacts(30, 4), "Goal 30 points \u00b7 4 arrows");
    // A count of 1 takes the singular, for the goal and the arrows alike.
    EXPECT_EQ(StartPanel::LevelFacts(1, 1), "Goal 1 point \u00b7 1 arrow");
    EXPECT_EQ(StartPanel::TimeFacts(10, 240), "10 s on the clock \u00b7 best 240");
    EXPECT_EQ(StartPanel::DistanceFacts(3, 12.5f), "3 lives \u00b7 best 12.5 M");
    EXPECT_EQ(StartPanel::TwoPlayerFacts(8), "8 arrows each \u00b7 the higher total wins");
}

class LevelPanelsTest : public test::ArcadeSceneFixture {};

TEST_F(LevelPanelsTest, TheStartPanelNamesTheLevelItsGoalAndItsArrows) {
    PlayerPrefs::SetInt("UseBow", 1);
    for (int level : {1, 3, 25}) {
        SCOPED_TRACE(level);
        LoadLevel(level, /*skipHelp=*/false);
        // The expected facts come from the level table, so retuning a level does not break this
        // test, but each level listed must have a row.
        const ControllerArcade::Level& row = *ControllerArcade::FindLevel(level);
        EXPECT_EQ(Shown(arcade().PanelStart, "Title"), "Level " + std::to_string(level));
        EXPECT_EQ(Shown(arcade().PanelStart, "Facts"), StartPanel::LevelFacts(row.requiredScore, row.arrows));
        EXPECT_EQ(Shown(arcade().PanelStart, "Starting_Text"), ArcadeScene::kBriefing) << "the briefing stays";
    }
}

TEST_F(LevelPanelsTest, AWonLevelShowsItsScoreAndTheCoinsItPaid) {
    LoadLevel(1);
    // Set after the load and before the ending, so the total checked below is 40 + 100 = 140.
    PlayerPrefs::SetInt("TotalCoins", 40);
    Land(10);
    NextArrow();
    Land(9);
    StepGameSeconds(3.5f);
    ASSERT_TRUE(SuccessShown());
    EXPECT_EQ(Shown(Match().Panel_Success, "FinalScoreValueCaption"), "Score");
    // The two hits add up: 10 + 9 = 19.
    EXPECT_EQ(Shown(Match().Panel_Success, "FinalScoreValue"), "19");
    EXPECT_EQ(Shown(Match().Panel_Success, "CoinsCaption"), "Coins earned");
    EXPECT_EQ(Shown(Match().Panel_Success, "CoinsValue"), "+100");
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 140) << "what the panel says is what was paid";
    EXPECT_EQ(PanelsUp(), 1);
    EXPECT_FALSE(Match().GameUI->activeSelf()) << "the HUD steps aside for the panel";
}

TEST_F(LevelPanelsTest, ALostLevelShowsItsScoreAndThatItPaidNothing) {
    LoadLevel(1);
    Land(4);
    NextArrow();
    Miss();
    NextArrow();
    Land(2);
    StepGameSeconds(2.5f);
    ASSERT_TRUE(FailShown());
    EXPECT_EQ(Shown(Match().Panel_Fail, "FailScoreValueCaption"), "Score");
    // 4 + 0 for the miss + 2 = 6.
    EXPECT_EQ(Shown(Match().Panel_Fail, "FailScoreValue"), "6");
    // Nothing paid reads as a bare 0, while a payment carries a plus sign.
    EXPECT_EQ(Shown(Match().Panel_Fail, "CoinsValue"), "0");
    EXPECT_EQ(PanelsUp(), 1);
}

TEST_F(LevelPanelsTest, ALevelOutsideTheTableShowsOnePanelAtATime) {
    // Lost 2 s after the first frame while its start panel is still up: the fail panel takes its place.
    PlayerPrefs::SetInt("UseBow", 1);
    LoadLevel(26, /*skipHelp=*/false);
    EXPECT_TRUE(arcade().PanelStart->activeSelf());
    // With no row to read, the panel falls back to a goal of 100 and no arrows.
    EXPECT_EQ(Shown(arcade().PanelStart, "Facts"), StartPanel::LevelFacts(100, 0));
    StepGameSeconds(2.2f);
    ASSERT_TRUE(FailShown());
    EXPECT_FALSE(arcade().PanelStart->activeSelf());
    EXPECT_EQ(PanelsUp(), 1);
}

TEST_F(LevelPanelsTest, AnEndingWhilePausedClosesThePausePanel) {
    LoadLevel(1);
    Match().TogglePause();
    ASSERT_TRUE(Match().PanelPause->activeSelf());
    EXPECT_FALSE(Match().GameUI->activeSelf());
    // Called while still paused and checked without stepping a frame, so the panels must be
    // swapped within the call itself.
    Match().Level_Fail();
    EXPECT_FALSE(Match().PanelPause->activeSelf());
    EXPECT_TRUE(FailShown());
    EXPECT_EQ(PanelsUp(), 1);
}

TEST_F(LevelPanelsTest, ResumingBringsTheHudBack) {
    LoadLevel(1);
    ASSERT_TRUE(Match().GameUI->activeSelf());
    Match().TogglePause();
    Match().TogglePause();
    EXPECT_FALSE(Match().PanelPause->activeSelf());
    EXPECT_TRUE(Match().GameUI->activeSelf());
}

class TimeAttackPanelsTest : public test::TimeAttackSceneFixture {};

TEST_F(TimeAttackPanelsTest, TheStartPanelGivesTheClockAndTheBestAndTheEndPaysNothing) {
    LoadMatch();
    // The first load provides the save data to write to; the best must be in place before the
    // second load, whose start panel is the one read.
    IO::data->bs_arcade = 240;  // the save-file owner lives on into the next load
    LoadMatch(/*skipHelp=*/false);
    // The clock follows from the mode's speed: a speed of 10 would give 100 / 10 = 10 s.
    EXPECT_EQ(Shown(mode().PanelStart, "Facts"), StartPanel::TimeFacts(100 / mode().gameSpeed, 240));
    Match().StartPlay();
    Match().Complete();
    EXPECT_EQ(Shown(Match().PanelComplete, "FinalScoreValueCaption"), "Score");
    EXPECT_EQ(Shown(Match().PanelComplete, "My_Final_Best_ScoreCaption"), "Best");
    EXPECT_EQ(Shown(Match().PanelComplete, "CoinsValue"), "0");
    EXPECT_EQ(PanelsUp(), 1);
}

class DistancePanelsTest : public test::DistanceSceneFixture {};

TEST_F(DistancePanelsTest, TheStartPanelGivesTheLivesAndTheBestDistance) {
    LoadMatch();
    IO::data->bs_distance = 12.5f;
    LoadMatch(/*skipHelp=*/false);
    // Spelled out rather than built with DistanceFacts, so a change of wording there shows up here
    // too.
    EXPECT_EQ(Shown(mode().PanelStart, "Facts"), "3 lives \u00b7 best 12.5 M");
}

}  // namespace
}  // namespace yc
