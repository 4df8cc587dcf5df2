// Two-player matches played whole by the aiming helper, turn by turn on one bow: one that
// player 1 wins with bull's-eyes against blues, one that ends level.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/match/GameController.h"
#include "tests/support/ModeSceneFixture.h"

namespace yc {
namespace {

class TwoPlayerScenario : public test::TwoPlayerSceneFixture {
protected:
    // Plays the 16 turns, player 1 with one drag and player 2 with the other; the totals by turn.
    void PlayMatch(Vector2 playerOne, Vector2 playerTwo) {
        PlayerPrefs::SetString("PlayerName", "Marian");
        LoadMatch();
        UseThirdPersonView();
        for (int turn = 1; turn <= 16; ++turn) {
            SCOPED_TRACE(turn);
            const bool first = turn % 2 == 1;
            EXPECT_EQ(mode().Player_Turn_Text->text, first ? "Marian's Turn" : "Player2's Turn");
            ASSERT_TRUE(ShootAndLand(first ? playerOne : playerTwo));
            (first ? one : two) += lastScore;
            NextArrow();
        }
        StepGameSeconds(1.0f);  // the result opens 2 s after the last arrow
    }
    bool ResultShown() { return mode().Panel_Game_Complete->activeInHierarchy(); }

    int one = 0, two = 0;
};

TEST_F(TwoPlayerScenario, BullseyesAgainstBluesWin) {
    const Vector2 centre = AimAt(RingHeight(10));
    const Vector2 blue = AimAt(RingHeight(5));
    PlayMatch(centre, blue);
    ASSERT_TRUE(ResultShown());
    EXPECT_GT(one, two);
    EXPECT_EQ(mode().Complte_Score_P1->text, std::to_string(one));
    EXPECT_EQ(mode().Complte_Score_P2->text, std::to_string(two));
    EXPECT_EQ(mode().Winner_Name_text->text, "Winner is Marian");
    EXPECT_EQ(mode().Good_Job_Text->text, "Good Job Marian");
    EXPECT_EQ(mode().player1_name_score->text, "Marian Score :");
    EXPECT_EQ(mode().arrowsCountTxt->text, "0");
    EXPECT_EQ(mode().arrows2CountTxt->text, "0");
}

TEST_F(TwoPlayerScenario, TheSameShotsForBothEndInADraw) {
    const Vector2 centre = AimAt(RingHeight(10));
    PlayMatch(centre, centre);
    ASSERT_TRUE(ResultShown());
    EXPECT_EQ(one, two);
    EXPECT_EQ(mode().Winner_Name_text->text, "Match Draw");
    EXPECT_EQ(mode().Good_Job_Text->text, "Try Again!");
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 0) << "no coins in this mode";
}

}  // namespace
}  // namespace yc
