// The level mode's rules: the level table, winning and losing, sectors, combos and
// lamps, the record cue, the start panel, and what the HUD shows after a hit or miss.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sdk/TextToSpeech.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/GameManager.h"
#include "game/data/IO.h"
#include "game/data/SoundController.h"
#include "game/match/GameController.h"
#include "game/scenes/GameScenes.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Shooter.h"
#include "tests/support/ArcadeSceneFixture.h"

namespace yc {
namespace {

// These tests load a level, play shots with Land and Miss, let timers run with StepGameSeconds,
// and then read the controller's fields, labels, log lines and cue counts. The helpers below look
// up the live objects on each call, so a test may load another level and go on using them. A
// reference kept from before a reload must be fetched again.
class ControllerArcadeTest : public test::ArcadeSceneFixture {
protected:
    // Dereferences the current controller without a null check, so a level has to be loaded first.
    GameController& match() { return *GameController::data.Get(); }
    const std::string& Label(const Ref<Text>& text) { return text->text; }
    // Takes a pointer to a clip field and returns that clip's name, the key CueCount uses. The
    // tests therefore follow whichever clip the scene assigns. The sound controller must exist, so
    // call this after LoadLevel.
    std::string Cue(AudioClipPtr SoundController::*clip) { return (SoundController::data.Get()->*clip)->name(); }
    // A lamp counts as lit only if its colour is exactly opaque green. A half-faded or tinted lamp
    // counts as dark.
    int LitLamps(const std::vector<Ref<Image>>& lamps) {
        int n = 0;
        for (const Ref<Image>& lamp : lamps) n += lamp->color == Color{0, 1, 0, 1} ? 1 : 0;
        return n;
    }
    std::vector<float> SectorAlphas() {
        std::vector<float> alphas;
        for (const Ref<Image>& s : arcade().sectorSprites) alphas.push_back(Alpha(s));
        return alphas;
    }
    // Loads a fresh IO instead of asking IO::data, so the result is what was really saved and not
    // a value that only lives in memory.
    int StoredBest() {
        IO reread;
        reread.Load();
        return reread.bs_arcade;
    }
};

// Loads all 25 levels one after another in the same process, so a setting left over from the
// previous level would show up as a mismatch in the next row.
TEST_F(ControllerArcadeTest, EveryLevelAppliesItsRowOfTheTable) {
    // Kept apart from the controller's own table on purpose: a typo in either shows here.
    enum Setup { Board, PoleUpDown, PoleSide, StandSide };
    // One row per level, in level order starting from 1. Level 4, for example, reads rows[3]: 5
    // arrows, 40 points to win, environment 0, the bow at x = 44 and the pole moving up and down.
    struct Row {
        int arrows, required, environment;
        float bowX;
        Setup setup;
    } rows[] = {
        {3, 15, 0, 34, Board},       {3, 20, 0, 34, Board},      {4, 30, 4, 34, PoleUpDown},
        {5, 40, 0, 44, PoleUpDown},  {5, 45, 4, 44, Board},      {6, 50, 1, 44, StandSide},
        {7, 60, 1, 44, Board},       {8, 65, 5, 54, Board},      {9, 70, 1, 54, Board},
        {10, 80, 5, 54, PoleUpDown}, {6, 50, 2, 44, Board},      {7, 60, 2, 54, PoleSide},
        {8, 65, 2, 54, Board},       {9, 70, 2, 54, Board},      {10, 80, 2, 54, StandSide},
        {6, 55, 3, 44, Board},       {7, 65, 3, 54, Board},      {8, 70, 6, 44, Board},
        {9, 80, 3, 54, PoleUpDown},  {10, 90, 6, 54, StandSide}, {8, 70, 4, 44, Board},
        {10, 90, 5, 54, Board},      {12, 110, 6, 64, Board},    {14, 125, 5, 64, PoleUpDown},
        {15, 130, 6, 64, StandSide},
    };
    for (int level = 1; level <= 25; ++level) {
        SCOPED_TRACE(level);
        const Row& row = rows[level - 1];
        // Cleared before the load, because the counts further down expect each start-up line
        // exactly once for this level.
        ClearLog();
        LoadLevel(level);
        ControllerArcade& c = arcade();
        EXPECT_EQ(c.startArrowsCount, row.arrows);
        EXPECT_EQ(c.currentArrowsCount, row.arrows);
        EXPECT_EQ(c.Required_Score, row.required);
        EXPECT_EQ(GameManager::Instance().Selected_Environment, row.environment);
        // The table moves the bow along x alone. Height and depth must still match the layout, and
        // the first arrow must sit at the moved point, which fails if the bow is placed before the
        // collider is moved.
        const Vector3 spawn = c.spawnCollider->transform().position();
        EXPECT_EQ(spawn.x, row.bowX);
        EXPECT_EQ(spawn.y, layout.bowPosition.y) << "only x moves";
        EXPECT_EQ(spawn.z, layout.bowPosition.z);
        EXPECT_EQ(Shooter::shooterr->Bow->transform().position(), spawn) << "the first arrow is nocked there";
        EXPECT_EQ(Label(c.Objective_Title_Text), "Level " + std::to_string(level) + " Objective");
        EXPECT_EQ(Label(c.Required_Score_Text), std::to_string(row.required));
        EXPECT_EQ(Label(c.arrowsCountTxt), std::to_string(row.arrows));

        // Exactly one of the three target objects is active for a level. Both pole setups share
        // Target_Pole and differ only in the animator controller checked below.
        EXPECT_EQ(c.Target_Board->activeSelf(), row.setup == Board);
        EXPECT_EQ(c.Target_Pole->activeSelf(), row.setup == PoleUpDown || row.setup == PoleSide);
        EXPECT_EQ(c.Target_stand->activeSelf(), row.setup == StandSide);
        const Animator& animator = *c.Animatedtarget->GetComponent<Animator>();
        // A board level leaves the animator at normal speed with neither of the two motion
        // controllers. The moving setups run at a hundredth of that speed.
        if (row.setup == Board) {
            EXPECT_EQ(animator.speed, 1.0f);
            EXPECT_NE(animator.runtimeAnimatorController, c.Anim_Up_Down);
            EXPECT_NE(animator.runtimeAnimatorController, c.Anim_Side_Pose);
        } else {
            EXPECT_EQ(animator.speed, 0.01f);
            EXPECT_EQ(animator.runtimeAnimatorController, row.setup == PoleUpDown ? c.Anim_Up_Down : c.Anim_Side_Pose);
        }
        EXPECT_EQ(CountLog("Current_Level is " + std::to_string(level)), 1);
        // Only level 1 logs this extra line, so the other 24 levels expect a count of zero.
        EXPECT_EQ(CountLog("ok"), level == 1 ? 1 : 0);
        EXPECT_EQ(CountLog("Controller Arcade Starts"), 1);
        EXPECT_TRUE(GameManager::Instance().isArrowStay);
    }
}

// Tries the numbers just below and just above the table, 0 and 26. Neither applies a row, so the
// match starts with no arrows and the loss comes from the empty count alone.
TEST_F(ControllerArcadeTest, LevelOutsideTheTableIsLostTwoSecondsAfterTheFirstFrame) {
    for (int level : {0, 26}) {
        SCOPED_TRACE(level);
        // The rows use environments 0 to 6 only, so a 7 that survives the load shows that no row
        // was applied.
        GameManager::Instance().Selected_Environment = 7;
        LoadLevel(level);
        EXPECT_EQ(arcade().startArrowsCount, 0);
        EXPECT_EQ(arcade().Required_Score, 100) << "the scene's own value";
        EXPECT_EQ(GameManager::Instance().Selected_Environment, 7) << "left as it was";
        EXPECT_EQ(Label(arcade().Objective_Title_Text), "Level " + std::to_string(level) + " Objective");
        // The two steps bracket the delay: nothing at 1.9 s, the panel by 2.05 s. Exact times are
        // avoided because game time advances in whole frames.
        StepGameSeconds(1.9f);
        EXPECT_FALSE(FailShown());
        StepGameSeconds(0.15f);
        EXPECT_TRUE(FailShown());
        EXPECT_EQ(match().gameState, GameController::State::Complete);
    }
}

// Two events can start the loss here: the start with no arrows, and the landing of the arrow that
// is nocked anyway. The controller has to treat them as one.
TEST_F(ControllerArcadeTest, AnArrowLandingBeforeTheLossDoesNotLoseTwice) {
    // A level outside the table starts with no arrows but one nocked; shooting it lands during the 2 s.
    LoadLevel(26);
    StepGameSeconds(0.5f);
    Land(5);
    // A second countdown begun by the landing at 0.5 s would end near 2.5 s. Running on to 3.5 s
    // gives it time to sound the cue again, so a count of one is meaningful.
    StepGameSeconds(3.0f);
    EXPECT_TRUE(FailShown());
    EXPECT_EQ(CueCount(Cue(&SoundController::gameOver)), 1);
    // The one loss asked for an interstitial: with no ad manager here the overlay counted down,
    // apologised, cleared the request and gave the time back.
    EXPECT_EQ(GameManager::Instance().interstitial, "");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Three fives make 15, exactly the requirement of level 1, on its third and last arrow. Winning
// and running out of arrows therefore coincide, and the win has to take precedence.
TEST_F(ControllerArcadeTest, LevelOneIsWonByThreeFivesOnTheLastArrow) {
    LoadLevel(1);
    // Set to zero so that the 100 read at the end is the reward for this win and nothing else.
    PlayerPrefs::SetInt("TotalCoins", 0);
    for (int shot = 0; shot < 3; ++shot) {
        // Checked before each landing, so it also shows that totals of 5 and 10 do not count as a
        // win.
        EXPECT_FALSE(LogContains("success"));
        Land(5);
        // Slightly longer than the one-second input lock that follows a hit, so the next shot
        // starts from an unlocked state.
        StepGameSeconds(1.1f);
    }
    EXPECT_EQ(arcade().score, 15);
    EXPECT_EQ(arcade().currentArrowsCount, 0);
    EXPECT_EQ(CountLog("success"), 1);
    EXPECT_FALSE(match().isPlaying) << "won: no more shooting, though the input lock has run out";
    // The winning hit came 1.1 s ago; the panel follows 3 s after the frame that saw the score.
    StepGameSeconds(1.8f);
    EXPECT_FALSE(SuccessShown());
    StepGameSeconds(0.2f);
    EXPECT_TRUE(SuccessShown());
    // Longer than the two-second delay of a defeat, so one wrongly started by the empty arrow
    // count would be visible by now.
    StepGameSeconds(3);
    EXPECT_FALSE(FailShown()) << "the last arrow reached the requirement, so defeat never started";
    EXPECT_EQ(CountLog("success"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("unlocklevel"), 1);
    EXPECT_EQ(StoredBest(), 15);
    EXPECT_EQ(Label(arcade().FinalScoreValue), "15");
}

// The win is decided about three seconds before its panel shows. If the game ends or the scene
// goes in that gap, the coins, the unlock and the best score must still be stored, and the panel
// must not pay them again later.
TEST_F(ControllerArcadeTest, AQuitOrASceneChangeBeforeTheSuccessPanelPaysTheWinOnce) {
    for (const bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "quit" : "scene change");
        // The stored values outlive a scene, so the second case would otherwise start with the
        // coins and the unlock of the first.
        PlayerPrefs::SetInt("TotalCoins", 0);
        PlayerPrefs::SetInt("unlocklevel", 0);
        ClearLog();
        LoadLevel(1);
        for (int shot = 0; shot < 3; ++shot) {
            Land(5);
            StepGameSeconds(1.1f);
        }
        // These two checks pin the moment: the win is already logged but its panel is not up.
        // Without them the test could pass by testing an ordinary finished win.
        ASSERT_EQ(CountLog("success"), 1);
        ASSERT_FALSE(SuccessShown());
        if (quit)
            World::Get().SendApplicationQuit();  // a closed window, a lost display, a signal
        else
            LoadLevel(2);  // the scene goes, as with R or the pause panel's menu button
        // One frame is far shorter than what is left of the panel's delay, so a payment seen here
        // was made by the quit or the scene change.
        StepFrames(1);
        EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 100);
        EXPECT_EQ(PlayerPrefs::GetInt("unlocklevel"), 1);
        EXPECT_EQ(StoredBest(), 15);
        // In the quit case the old scene keeps running and its panel arrives. In the other case
        // level 2 is running and has not been won, so no panel is expected.
        StepGameSeconds(3);
        EXPECT_EQ(SuccessShown(), quit) << "the panel still comes if the game goes on";
        // A second quit, now with the panel up, is one more chance to pay. The total still has to
        // be 100.
        if (quit) World::Get().SendApplicationQuit();
        EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 100) << "never twice";
    }
}

// Level 2 needs 20 points. The first ten is followed by either another ten, for exactly 20, or a
// twelve, for 22, and in both cases one of the three arrows is left.
TEST_F(ControllerArcadeTest, ReachingTheRequirementWithArrowsLeftStillNocksAndFramesTheNextOne) {
    // Exactly the requirement: the next arrow comes and the camera goes to it.
    // Past it: the next arrow comes but the camera stays.
    for (int last : {10, 12}) {
        SCOPED_TRACE(last);
        LoadLevel(2);  // 3 arrows, 20 to win
        Land(10);
        StepGameSeconds(1.1f);
        // Taken before the winning shot so that the pointer can be compared with the arrow nocked
        // after it.
        GameObject* winner = Shooter::shooterr->currentArrow.Get();
        Land(last);
        EXPECT_NE(Shooter::shooterr->currentArrow.Get(), winner) << "a new arrow is nocked";
        // The pending camera move is found by its method name as a string, so renaming GoNextArrow
        // means changing this text too.
        EXPECT_EQ(arcade().IsInvoking("GoNextArrow"), last == 10);
        // Waits out the input lock. After that, a match that still refuses input does so because
        // it is won.
        StepGameSeconds(1.1f);
        EXPECT_FALSE(match().isPlaying);
    }
}

// One five and two misses use up the three arrows with 5 of the 15 points, which is the plain way
// to lose.
TEST_F(ControllerArcadeTest, MissWithTheLastArrowLosesTwoSecondsLater) {
    LoadLevel(1);
    Land(5);
    StepGameSeconds(1.1f);
    Miss();
    StepGameSeconds(1.1f);
    // Remembered before the last miss. An unchanged pointer afterwards shows that no further arrow
    // was created.
    GameObject* last = Shooter::shooterr->currentArrow.Get();
    Miss();
    EXPECT_EQ(arcade().currentArrowsCount, 0);
    EXPECT_EQ(Shooter::shooterr->currentArrow.Get(), last) << "no arrow is nocked after the last";
    // Checks at 1.95 s and 2.05 s after the last miss, on either side of the two-second delay.
    StepGameSeconds(1.95f);
    EXPECT_FALSE(FailShown());
    StepGameSeconds(0.1f);
    EXPECT_TRUE(FailShown());
    EXPECT_EQ(CueCount(Cue(&SoundController::gameOver)), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 0);
}

// The set is completed by the shot that also uses the last arrow. The bonus has to be added before
// the controller decides whether the player has run out, otherwise the match would be lost here.
TEST_F(ControllerArcadeTest, FiveTiersInARowPayFiveArrowsEvenOnTheLastArrow) {
    LoadLevel(5);                  // 5 arrows, 45 to win
    // Five hits in a row would also reach the aim combo, which plays the same clip. Raising its
    // threshold keeps that cue out of the count, and a single yellow is too few for the yellow
    // combo.
    arcade().bonusAimCombo = 100;  // so the only bonus cue is the sectors'
    const std::string bonus = Cue(&SoundController::bonusOpen);
    // One ring from each of the five tiers, adding up to 27. That stays below the 45 needed, so no
    // win interferes.
    const int tiers[] = {2, 9, 4, 7, 5};  // any order
    for (int score : tiers) {
        EXPECT_EQ(CueCount(bonus), 0);
        Land(score);
        StepGameSeconds(1.1f);
    }
    EXPECT_EQ(CueCount(bonus), 1);
    EXPECT_EQ(arcade().currentArrowsCount, 5) << "1 left, +5, -1";
    EXPECT_EQ(Label(arcade().arrowsCountTxt), "5");
    EXPECT_EQ(Label(arcade().pop_t_arrow), "+5");
    // A finished set stays marked as done until the next hit, so the lit display remains visible
    // in between.
    EXPECT_EQ(arcade().Sectors, std::vector<std::string>(5, "done"));
    StepGameSeconds(3);
    EXPECT_FALSE(FailShown()) << "play goes on";
    EXPECT_TRUE(Shooter::shooterr->currentArrow->activeSelf());

    Land(10);  // the sixth hit starts a new set
    EXPECT_EQ(arcade().Sectors, (std::vector<std::string>{"white", "black", "blue", "red", "done"}));
    // Half alpha is a tier still to be hit and full alpha one that is done. The ten has marked
    // yellow, the last entry.
    EXPECT_EQ(SectorAlphas(), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(CueCount(bonus), 1);
}

// Uses the last level because its 15 arrows and 130 points leave room for a string of shots
// without winning or losing.
TEST_F(ControllerArcadeTest, SectorsRestartOnARepeatedTierAndDimOnAMiss) {
    LoadLevel(25);
    Land(9);
    Land(7);
    // The nine marks yellow and the seven marks red, the last two entries.
    EXPECT_EQ(SectorAlphas(), (std::vector<float>{0.5f, 0.5f, 0.5f, 1, 1}));
    Land(8);  // red again: the set restarts, then red is marked
    EXPECT_EQ(arcade().Sectors, (std::vector<std::string>{"white", "black", "blue", "done", "yellow"}));
    EXPECT_EQ(SectorAlphas(), (std::vector<float>{0.5f, 0.5f, 0.5f, 1, 0.5f}));
    Land(0);  // 0 and below are white
    EXPECT_EQ(arcade().Sectors[0], "done");
    Miss();
    EXPECT_EQ(arcade().Sectors, (std::vector<std::string>{"white", "black", "blue", "red", "yellow"}));
    EXPECT_EQ(SectorAlphas(), std::vector<float>(5, 0.5f));
}

// Two runs are counted side by side: yellow hits for the target lamps, with a cue at three, and
// hits of any ring for the aim lamps, with a cue at five. Both cues use the same clip, so the
// totals below are the sum of the two.
TEST_F(ControllerArcadeTest, CombosLightTheLampsAndSoundOncePerRun) {
    LoadLevel(25);
    const std::string bonus = Cue(&SoundController::bonusOpen);
    const std::string applause = Cue(&SoundController::applausesound);
    ControllerArcade& c = arcade();
    const Color unlit = c.lampDefaultColor;
    EXPECT_EQ(unlit, c.targetLamps[0]->color);

    Land(9);
    Land(10);
    EXPECT_EQ(CueCount(bonus), 0);
    Land(9);  // third yellow in a row: the target cue
    EXPECT_EQ(CueCount(bonus), 1);
    EXPECT_EQ(CueCount(applause), 3);
    EXPECT_EQ(LitLamps(c.targetLamps), 3);
    EXPECT_EQ(LitLamps(c.aimLamps), 3);
    // A six is a hit but not yellow. The yellow run drops to zero with its lamps while the hit run
    // grows from three to four.
    Land(6);  // breaks the yellow run only
    EXPECT_EQ(c.comboYellowHits, 0);
    EXPECT_EQ(LitLamps(c.targetLamps), 0);
    EXPECT_EQ(c.comboHits, 4);
    EXPECT_EQ(LitLamps(c.aimLamps), 4);
    Land(3);  // fifth hit in a row: the aim cue
    EXPECT_EQ(CueCount(bonus), 2);
    // The hit run goes on to eight but has only five lamps to light. The yellow run reaches just
    // two, so neither cue is due again.
    Land(4);
    Land(9);
    Land(10);
    EXPECT_EQ(CueCount(bonus), 2) << "counters keep counting past their thresholds";
    EXPECT_EQ(LitLamps(c.aimLamps), 5);
    Miss();
    EXPECT_EQ(c.comboHits, 0);
    EXPECT_EQ(LitLamps(c.aimLamps), 0);
    EXPECT_EQ(LitLamps(c.targetLamps), 0);
    // Checks for the colour recorded at the start, since a lamp that is merely not green would
    // also count as unlit.
    EXPECT_EQ(c.targetLamps[1]->color, unlit);
}

// The first hit of a run shows the bare number and a following one adds the plus. The miss ends
// the run, so the seven is bare again. The total is 9 + 9 + 7 = 25, with nothing taken off for the
// miss.
TEST_F(ControllerArcadeTest, RingScorePopUpShowsAPlusOnlyWithinARun) {
    LoadLevel(25);
    ControllerArcade& c = arcade();
    Land(9);
    EXPECT_EQ(Label(c.pop_t_targetScore), "9");
    Land(9);
    EXPECT_EQ(Label(c.pop_t_targetScore), "+9");
    EXPECT_EQ(Label(c.pop_t_comboScore), "Combo!") << "the combo pop-up keeps the scene's text";
    Miss();
    Land(7);
    EXPECT_EQ(Label(c.pop_t_targetScore), "7");
    EXPECT_EQ(Label(c.scoreTxt), "25");
}

TEST_F(ControllerArcadeTest, MissWritesMinusOneWithoutShowingItAndHidesTheMarker) {
    LoadLevel(25);
    ControllerArcade& c = arcade();
    Land(8);
    EXPECT_TRUE(c.hitPointUI->activeSelf());
    StepGameSeconds(3);  // every pop-up has pulsed and is back at rest
    // Read before the miss, because currentArrow may refer to the next arrow afterwards.
    const Vector3 tip = Shooter::shooterr->currentArrow->transform().Find("Body/Tip")->position();
    Miss();
    EXPECT_EQ(Label(c.pop_t_arrow), "-1");
    EXPECT_EQ(c.pop_t_arrow->transform().localScale(), Vector3(0, 0, 0)) << "written, but not animated";
    // The label belongs half a unit above the arrow's tip in the world, converted to canvas
    // coordinates. The small tolerance allows for float rounding.
    const Vector2 want = match().WorldToCanvasPosition(tip + Vector3(0, 0.5f, 0));
    const Vector2 at = c.pop_t_arrow->GetComponent<RectTransform>()->anchoredPosition;
    EXPECT_NEAR(at.x, want.x, 1e-3f);
    EXPECT_NEAR(at.y, want.y, 1e-3f);
    EXPECT_FALSE(c.hitPointUI->activeSelf());
    // Level 25 starts with 15 arrows; the hit and the miss each use one.
    EXPECT_EQ(c.currentArrowsCount, 13);
}

TEST_F(ControllerArcadeTest, HitMarkerSitsWhereTheArrowLandedOnTheFace) {
    LoadLevel(25);
    // Put the nocked arrow's hit point 0.2 m above and 0.1 m to the side of the face's centre.
    const float m = PlaySceneLayout::kUnitsPerMetre;
    Transform& hitPoint = *Shooter::shooterr->currentArrow->transform().Find("Body/Tip/HitPoint");
    // Moved before the landing so that the controller reads this point as the place of impact.
    // World z runs across the face and y up it, so 0.1 m and 0.2 m become 5 and 10 canvas units.
    hitPoint.SetPosition(arcade().target->transform().position() + Vector3(0, 0.2f * m, 0.1f * m));
    Land(6);
    const Vector2 at = arcade().hitPointUI->GetComponent<RectTransform>()->anchoredPosition;
    EXPECT_NEAR(at.x, 5.0f, 1e-3f) << "across the face, 50 units to the metre";
    EXPECT_NEAR(at.y, 10.0f, 1e-3f) << "up the face";
}

// It flies up to the score and comes to rest in the score's row, beside it: the digits stay readable.
TEST_F(ControllerArcadeTest, ComboPopUpFliesToTheScoreLabelAndRestsBesideIt) {
    LoadLevel(25);
    Land(5);
    Land(5);
    StepGameSeconds(1.6f);  // 0.5 s wait, then a 1 s flight
    const RectTransform& pop = *arcade().pop_t_comboScore->GetComponent<RectTransform>();
    const RectTransform& score = *arcade().scoreTxt->GetComponent<RectTransform>();
    const Rect to = score.GetCanvasRect();
    const Rect from = pop.GetCanvasRect();
    // The checks work together: the same row as the score, no overlap with its digits, and no
    // great distance from its right edge.
    EXPECT_NEAR(from.center().y, to.center().y, 1.0f);
    EXPECT_TRUE(from.Intersect(to).Empty());
    EXPECT_LT(from.center().x - to.xMax(), 200) << "right beside the score";
}

// The lock is probed at 0.9 s and 1.05 s. The miss comes after it has ended, so a lock caused by a
// miss could not be mistaken for the earlier one.
TEST_F(ControllerArcadeTest, HitsLockInputForOneSecondAndMissesDoNot) {
    LoadLevel(25);
    ASSERT_TRUE(match().isPlaying);
    Land(4);
    EXPECT_FALSE(match().isPlaying);
    StepGameSeconds(0.9f);
    EXPECT_FALSE(match().isPlaying);
    StepGameSeconds(0.15f);
    EXPECT_TRUE(match().isPlaying);
    Miss();
    EXPECT_TRUE(match().isPlaying);
}

// With nothing stored there is no record to beat and the cue stays silent. With 40 stored, the
// fourth ten only equals it and the fifth, at 50, beats it. Seven tens make 70, well short of the
// 130 that would win the level.
TEST_F(ControllerArcadeTest, NewRecordCueFollowsThePreviousBest) {
    struct Case {
        int storedBest;
        int cueAfterHit;  // 0: never
    } cases[] = {{0, 0}, {40, 5}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.storedBest);
        IO seed;  // the save file as a new scene's IO would read it ...
        seed.bs_arcade = k.storedBest;
        seed.Save();
        if (IO* live = IO::data.Get()) live->bs_arcade = k.storedBest;  // ... and the IO that outlived the last case
        // The best score lives in the save file, in the live IO and in the preferences. All three
        // are set alike, since a stale higher value in one could hide the record.
        PlayerPrefs::SetInt("BestScore", k.storedBest);
        LoadLevel(25);
        const std::string cue = Cue(&SoundController::newRecord);
        for (int hit = 1; hit <= 7; ++hit) {
            Land(10);
            const int score = hit * 10;
            EXPECT_EQ(arcade().hitRecord, k.cueAfterHit != 0 && hit >= k.cueAfterHit) << hit;
            // The count stays at one for the sixth and seventh hits, although each of them raises
            // the best again.
            EXPECT_EQ(CueCount(cue), k.cueAfterHit != 0 && hit >= k.cueAfterHit ? 1 : 0) << hit;
            // Every hit past the stored best is saved at once.
            EXPECT_EQ(StoredBest(), std::max(score, k.storedBest)) << hit;
            EXPECT_EQ(IO::data->bs_arcade, std::max(score, k.storedBest));
            EXPECT_EQ(PlayerPrefs::GetInt("BestScore"), std::max(score, k.storedBest)) << "the menu's best follows";
        }
    }
}

TEST_F(ControllerArcadeTest, SkippedHelpStartsAtOnceAndSaysNothing) {
    // The speech object is shared across tests, so the number of utterances is compared with a
    // starting value and not with zero.
    const int spoken = TextToSpeech::Get().UtteranceCount();
    LoadLevel(3, true);
    EXPECT_FALSE(arcade().PanelStart->activeSelf());
    EXPECT_TRUE(match().isPlaying);
    EXPECT_EQ(match().gameState, GameController::State::InGame);
    EXPECT_FALSE(TextToSpeech::Get().IsSpeaking());
    EXPECT_EQ(TextToSpeech::Get().UtteranceCount(), spoken);
}

TEST_F(ControllerArcadeTest, WithoutABowThePanelWaitsSilently) {
    PlayerPrefs::SetInt("UseBow", 0);
    LoadLevel(3, false);
    EXPECT_TRUE(arcade().PanelStart->activeSelf());
    EXPECT_FALSE(match().isPlaying);
    EXPECT_FALSE(TextToSpeech::Get().IsSpeaking());
    // Longer than the two seconds after which Play appears when a bow is in use.
    StepGameSeconds(3);
    EXPECT_FALSE(arcade().Play_Button->activeSelf()) << "the controller never shows Play without a bow";
}

// The panel, the delay and the Play button are checked first. The part that needs real speech data
// comes last, so skipping it loses none of those checks.
TEST_F(ControllerArcadeTest, WithABowTheBriefingIsSpokenAndPlayAppearsTwoSecondsLater) {
    PlayerPrefs::SetInt("UseBow", 1);
    LoadLevel(3, false);
    EXPECT_TRUE(arcade().PanelStart->activeSelf());
    EXPECT_TRUE(TextToSpeech::Get().IsSpeaking());
    StepGameSeconds(1.9f);
    EXPECT_FALSE(arcade().Play_Button->activeSelf());
    StepGameSeconds(0.15f);
    EXPECT_TRUE(arcade().Play_Button->activeSelf());
    EXPECT_FALSE(match().isPlaying);
    arcade().Play_Button->GetComponent<Button>()->onClick.Invoke();
    EXPECT_TRUE(match().isPlaying);
    EXPECT_FALSE(arcade().PanelStart->activeSelf());

    // The speech is made on espeak-ng's worker and reaches the audio engine a few frames on.
    TextToSpeech& speech = TextToSpeech::Get();
    if (!speech.IsAvailable()) GTEST_SKIP() << "espeak-ng has no voice data here";
    // The worker runs in real time, so the loop sleeps for real and steps a frame to let the
    // engine collect the result. It gives up after 500 rounds, at least five seconds, so a silent
    // worker cannot hang the test.
    for (int i = 0; i < 500 && speech.RecentUtterances().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        StepFrames(1);
    }
    // Stops the test here if nothing arrived, because back() on an empty container is undefined.
    ASSERT_FALSE(speech.RecentUtterances().empty());
    EXPECT_EQ(speech.RecentUtterances().back().text, ArcadeScene::kBriefing);
    EXPECT_GT(speech.RecentUtterances().back().samples, 0);
}

// The handler decides by the stored key and not by the toggle's own state: a 1 becomes 0 and
// anything else becomes 1.
TEST_F(ControllerArcadeTest, DontShowAgainFlipsTheSkipKey) {
    LoadLevel(3, false);
    Toggle& toggle = *arcade().PanelStart->transform().Find("NoShowAgain")->gameObject().GetComponent<Toggle>();
    toggle.SetIsOn(true);
    EXPECT_EQ(PlayerPrefs::GetInt("ArcadeSkipHelp"), 1);
    toggle.SetIsOn(false);
    EXPECT_EQ(PlayerPrefs::GetInt("ArcadeSkipHelp"), 0);
    PlayerPrefs::SetInt("ArcadeSkipHelp", 7);  // anything but 1 flips to 1
    arcade().ToggleNoShowAgain();
    EXPECT_EQ(PlayerPrefs::GetInt("ArcadeSkipHelp"), 1);
}

TEST_F(ControllerArcadeTest, HandlersComeAndGoWithTheController) {
    LoadLevel(1);
    // The events are static and may have other subscribers, so the counts are compared with these
    // starting values. A handler left behind on disable, or added twice on enable, would change
    // the difference.
    const std::size_t hits = Arrow::OnHit.SubscriberCount(), fails = Arrow::OnFail.SubscriberCount();
    arcade().gameObject().SetActive(false);
    EXPECT_EQ(Arrow::OnHit.SubscriberCount(), hits - 1);
    EXPECT_EQ(Arrow::OnFail.SubscriberCount(), fails - 1);
    arcade().gameObject().SetActive(true);
    EXPECT_EQ(Arrow::OnHit.SubscriberCount(), hits);
    EXPECT_EQ(Arrow::OnFail.SubscriberCount(), fails);
}

}  // namespace
}  // namespace yc
