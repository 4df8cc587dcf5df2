// Two players' rules: turns alternate after every arrow and pass over a player with no arrows,
// the highlighted column and the turn label follow, the columns name the players as the turn does, a sector bonus goes
// to the shooter, runs and sectors are shared, the result panel names the winner or a draw, nothing is saved, and the Y
// key fades the screen.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "game/data/IO.h"
#include "game/data/SoundController.h"
#include "game/match/GameController.h"
#include "game/shooting/Shooter.h"
#include "tests/support/ModeSceneFixture.h"

namespace yc {
namespace {

// Plays whole two-player matches through the scene, one arrow per turn, and reads the labels,
// columns and counters after each. Each player has an own score and arrow count, while the run of
// hits and the set of sectors are shared, so one player's arrow can change what the next one
// earns. When both are out of arrows the result panel opens two seconds later. Shoot lets 1.1 s
// pass after its arrow, and that time counts towards this delay wherever a test waits for the
// panel.
class Controller1V1Test : public test::TwoPlayerSceneFixture {
protected:
    // The name has to be stored before the match loads, because the labels are checked straight
    // after the load.
    void Load() {
        PlayerPrefs::SetString("PlayerName", "Robin");
        LoadMatch();
    }
    GameController& match() { return *GameController::data.Get(); }
    bool ResultShown() { return mode().Panel_Game_Complete->activeSelf(); }
    // The turn is shown by the column's tween: enabled on the player to shoot, disabled on the
    // other.
    bool Lit(const Ref<GameObject>& column) { return column->GetComponent<TweenAnimation>()->enabled(); }
    // Takes a pointer to a SoundController field, so a test names the cue by its field and gets
    // the clip name that CueCount looks for.
    std::string Cue(AudioClipPtr SoundController::*clip) { return (SoundController::data.Get()->*clip)->name(); }
    // One arrow of the turn: a ring, or 0 for a miss; then the lock and the camera step.
    void Shoot(int ring) {
        if (ring > 0)
            Land(ring);
        else
            Miss();
        // Without this wait the next arrow of a loop would come while the lock still holds.
        StepGameSeconds(1.1f);
    }
};

TEST_F(Controller1V1Test, SixteenTurnsAlternateAndTheResultOpensTwoSecondsAfterTheLast) {
    Load();
    Controller1V1& c = mode();
    EXPECT_EQ(Label(c.Player_Turn_Text), "Robin's Turn");
    EXPECT_TRUE(Lit(c.Player1_Column));
    EXPECT_FALSE(Lit(c.Player2_Column));
    EXPECT_EQ(Label(c.arrowsCountTxt), "8");
    EXPECT_EQ(Label(c.arrows2CountTxt), "8");
    for (int turn = 1; turn <= 16; ++turn) {
        SCOPED_TRACE(turn);
        const bool playerOne = turn % 2 == 1;
        EXPECT_EQ(c.playerturn1, playerOne);
        EXPECT_EQ(c.playerturn2, !playerOne);
        EXPECT_FALSE(ResultShown());
        // Eight arrows each give 8 x 6 = 48 for player 1 and 8 x 5 = 40 for player 2. A completed
        // set of sectors would add arrows and upset the 16 turns.
        const int ring = playerOne ? 6 : 5;  // never five tiers in a row
        // The last arrow skips the wait in Shoot, so the two seconds below are measured from the
        // hit itself: closed at 1.95 s, open at 2.05 s.
        if (turn == 16) {
            Land(ring);
            break;
        }
        Shoot(ring);
        EXPECT_EQ(Label(c.Player_Turn_Text), playerOne ? "Player2's Turn" : "Robin's Turn");
        EXPECT_EQ(Lit(c.Player1_Column), !playerOne);
        EXPECT_EQ(Lit(c.Player2_Column), playerOne);
    }
    EXPECT_EQ(Label(c.scoreTxt), "48");
    EXPECT_EQ(Label(c.scoreP2Txt), "40");
    EXPECT_EQ(Label(c.FinalScoreValue), "48") << "always player 1's";
    EXPECT_EQ(Label(c.arrowsCountTxt), "0");
    EXPECT_EQ(Label(c.arrows2CountTxt), "0");
    EXPECT_EQ(CountLog("Control1V1 : End Of Game"), 1);
    StepGameSeconds(1.95f);
    EXPECT_FALSE(ResultShown());
    StepGameSeconds(0.1f);
    ASSERT_TRUE(ResultShown());
    EXPECT_EQ(Label(c.Winner_Name_text), "Winner is Robin");
    EXPECT_EQ(Label(c.Good_Job_Text), "Good Job Robin");
    EXPECT_EQ(Label(c.player1_name_score), "Robin Score :");
    EXPECT_EQ(Label(c.player2_name_score), "Player2 Score :");
    EXPECT_EQ(Label(c.Complte_Score_P1), "48");
    EXPECT_EQ(Label(c.Complte_Score_P2), "40");
    EXPECT_EQ(CueCount(Cue(&SoundController::wonapplause)), 1);
    EXPECT_EQ(match().gameState, GameController::State::InGame) << "the match state is left as it is";
}

TEST_F(Controller1V1Test, EqualTotalsAreADrawWithTheGameOverCueAndNothingIsSaved) {
    PlayerPrefs::SetInt("TotalCoins", 40);
    IO seed;
    seed.bs_arcade = 7;
    // Saved to the file and copied to the live object, so neither starts out with a different
    // record from the 7 expected at the end.
    seed.Save();
    if (IO* live = IO::data.Get()) live->bs_arcade = 7;
    Load();
    // Hits fall on turns 1, 4, 5, 8, 9, 12, 13 and 16. Player 1 has the odd ones and player 2 the
    // even ones, so each gets four hits and four misses.
    for (int turn = 1; turn <= 16; ++turn) Shoot(turn % 4 < 2 ? 8 : 0);  // 8, miss ... for each
    // The last Shoot already spent 1.1 s, so this makes 2.1 s, just past the panel's delay.
    StepGameSeconds(1.0f);
    ASSERT_TRUE(ResultShown());
    EXPECT_EQ(mode().score, mode().scoreP2);
    EXPECT_EQ(Label(mode().Winner_Name_text), "Match Draw");
    EXPECT_EQ(Label(mode().Good_Job_Text), "Try Again!");
    EXPECT_EQ(CueCount(Cue(&SoundController::gameOver)), 1);
    EXPECT_EQ(CueCount(Cue(&SoundController::wonapplause)), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 40);
    // A fresh object reads the file again, so a record saved during the match would show here.
    IO reread;
    reread.Load();
    EXPECT_EQ(reread.bs_arcade, 7);
}

TEST_F(Controller1V1Test, ASectorBonusGoesToTheShooterAndAPlayerWithNoArrowsIsPassedOver) {
    Load();
    Controller1V1& c = mode();
    const int tiers[] = {2, 4, 6, 8, 10};  // shared: the fifth, player 1's, completes the set
    for (int ring : tiers) Shoot(ring);
    // Player 1 shot the first, third and fifth arrows and gets the 5 bonus arrows: 8 - 3 + 5 = 10.
    // Player 2 shot two and has 6 left, which makes 16 to go.
    EXPECT_EQ(c.currentArrowsCount, 8 - 3 + 5);
    EXPECT_EQ(c.currentArrows2Count, 8 - 2);
    EXPECT_EQ(Label(c.pop_t_arrow), "+5");
    // Player 2 shoots every other turn until out of arrows; then player 1 shoots on alone.
    int turns = 5;
    int playerOneAlone = 0;
    // The limit of 40 turns ends the loop if the counts ever stop falling; the exact number is
    // checked afterwards.
    while ((c.currentArrowsCount > 0 || c.currentArrows2Count > 0) && turns < 40) {
        SCOPED_TRACE(turns);
        if (c.currentArrows2Count == 0) {
            EXPECT_TRUE(c.playerturn1);
            EXPECT_FALSE(c.playerturn2);
            EXPECT_EQ(Label(c.Player_Turn_Text), "Robin's Turn");
            EXPECT_TRUE(Lit(c.Player1_Column));
            EXPECT_FALSE(Lit(c.Player2_Column));
            ++playerOneAlone;
        }
        // Taken before the shot, because the turn and both counts may have changed once Shoot
        // returns.
        const int p1 = c.currentArrowsCount, p2 = c.currentArrows2Count;
        const bool oneShoots = c.playerturn1;
        const int other = oneShoots ? c.scoreP2 : c.score;
        Shoot(1);
        EXPECT_EQ(oneShoots ? c.scoreP2 : c.score, other) << "only the shooter scores";
        // Ring 1 every time cannot complete another set, so no bonus arrows arrive and the two
        // counts together fall by exactly one.
        EXPECT_EQ(p1 + p2 - 1, c.currentArrowsCount + c.currentArrows2Count);
        EXPECT_GE(c.currentArrowsCount, 0);
        EXPECT_GE(c.currentArrows2Count, 0);
        ++turns;
    }
    StepGameSeconds(1.0f);
    EXPECT_TRUE(ResultShown());
    // 5 turns before the loop and 16 in it. Player 2 shoots first with 6 arrows against 10; by the
    // sixth, player 1 has used 5 and shoots the other 5 alone.
    EXPECT_EQ(turns, 21) << "the 16 arrows left, one each";
    EXPECT_EQ(playerOneAlone, 5);
    EXPECT_EQ(Label(c.arrowsCountTxt), "0");
    EXPECT_EQ(Label(c.arrows2CountTxt), "0");
    EXPECT_EQ(CountLog("Control1V1 : End Of Game"), 1);
}

TEST_F(Controller1V1Test, AMissCostsTheShooterTheArrow) {
    Load();
    Controller1V1& c = mode();
    Shoot(0);
    EXPECT_EQ(Label(c.arrowsCountTxt), "7");
    EXPECT_EQ(Label(c.arrows2CountTxt), "8");
    // The second miss is player 2's, so player 1's count stays at 7.
    Shoot(0);
    EXPECT_EQ(Label(c.arrowsCountTxt), "7");
    EXPECT_EQ(Label(c.arrows2CountTxt), "7");
}

TEST_F(Controller1V1Test, TheColumnsTheTurnAndTheResultNameThePlayersAlike) {
    struct Case {
        const char* stored;  // nullptr: no name stored yet
        const char* shown;
    } cases[] = {{"Robin", "Robin"}, {"Player", "Player"}, {"", "Player"}, {nullptr, "Player"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.shown);
        // Removes the name left by the row before; the row with a null name depends on the key
        // being absent.
        PlayerPrefs::DeleteAll();
        if (k.stored) PlayerPrefs::SetString("PlayerName", k.stored);
        LoadMatch();
        Controller1V1& c = mode();
        EXPECT_EQ(Label(c.Player1_Title), k.shown);
        EXPECT_EQ(Label(c.Player2_Title), "Player2");
        EXPECT_EQ(Label(c.Player_Turn_Text), std::string(k.shown) + "'s Turn");
        // These 3 points are the only ones scored in the match, so player 1 wins in every row and
        // the result panel must show that name.
        Shoot(3);
        EXPECT_EQ(Label(c.Player_Turn_Text), "Player2's Turn");
        for (int turn = 2; turn <= 16; ++turn) Shoot(0);
        StepGameSeconds(1.0f);
        ASSERT_TRUE(ResultShown());
        EXPECT_EQ(Label(c.Winner_Name_text), std::string("Winner is ") + k.shown);
        EXPECT_EQ(Label(c.player1_name_score), std::string(k.shown) + " Score :");
    }
}

TEST_F(Controller1V1Test, OnePlayersMissBreaksTheOthersRun) {
    Load();
    Controller1V1& c = mode();
    Shoot(9);
    Shoot(9);
    // The two hits came from different players, yet they count as one run of 2.
    EXPECT_EQ(c.comboYellowHits, 2);
    EXPECT_EQ(Label(c.pop_t_targetScore), "+9") << "the second hit of a run, whoever shot it";
    Shoot(0);
    EXPECT_EQ(c.comboHits, 0);
    // The miss also puts all five sectors back on the list, including the yellow one already hit.
    EXPECT_EQ(c.Sectors, (std::vector<std::string>{"white", "black", "blue", "red", "yellow"}));
    Shoot(9);
    // The first hit after the miss starts a new run, so it shows the plain ring value without the
    // plus sign.
    EXPECT_EQ(Label(c.pop_t_targetScore), "9");
}

TEST_F(Controller1V1Test, TheYKeyFadesTheScreenFromBlack) {
    Load();
    StepFrame([] { Input::FeedKey("y", true); });
    EXPECT_EQ(CountLog("Y"), 1);
    // Read in the same frame as the key press, before the fade has taken anything off the alpha.
    EXPECT_GE(mode().fade_img->color.a, 1.0f) << "opaque at first";
    StepFrame([] { Input::FeedKey("y", false); });
    // After 2.5 s the fade is as good as over. The bounds leave room for a small remainder but not
    // for an alpha below zero.
    StepGameSeconds(2.5f);
    EXPECT_GE(mode().fade_img->color.a, 0.0f);
    EXPECT_LT(mode().fade_img->color.a, 0.05f);
}

}  // namespace
}  // namespace yc
