// Time attack's rules: the draining bar and the time a hit buys, run scoring, the clock, the
// time-up frame and the arrow still in the air, the shared best score, the bow's steps back.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/FakeLoadingInterstitial.h"
#include "game/data/GameManager.h"
#include "game/data/IO.h"
#include "game/data/SoundController.h"
#include "game/match/GameController.h"
#include "game/match/SpeechCaption.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Shooter.h"
#include "game/shooting/Target.h"
#include "tests/support/ModeSceneFixture.h"

namespace yc {
namespace {

class ControllerTimeAttackTest : public test::TimeAttackSceneFixture {
protected:
    void Load() {
        LoadMatch();
        mode().gameSpeed = 10;  // a full bar lasts 10 s
    }
    GameController& match() { return *GameController::data.Get(); }
    float Bar() { return mode().timeProgress->fillAmount(); }
    AudioSource& Clock() { return *mode().ClockSound.Get(); }
    // Takes the clip as a pointer to member and hands back its name, which is what CueCount counts
    // by. A test thus follows whatever clip the sound controller holds and names no asset.
    std::string Cue(AudioClipPtr SoundController::*clip) { return (SoundController::data.Get()->*clip)->name(); }
    std::string Caption() { return SpeechCaption::instance->caption->text; }
    float BowX() { return mode().spawnCollider->transform().position().x; }
    // Both halves must hold: the string shows that the ad was requested, the active canvas that
    // its overlay really came up.
    bool InterstitialAsked() {
        return GameManager::Instance().interstitial == "Interstitial" &&
               FakeLoadingInterstitial::instance->FakeLoadingCanvas->activeSelf();
    }
    // A slot in the quiver can be empty, so the pointer is tested before the arrow is asked
    // whether it is active.
    static int ArrowsOut() {
        int out = 0;
        for (const Ref<GameObject>& a : Shooter::shooterr->Arrows) out += a.Get() && a->activeInHierarchy() ? 1 : 0;
        return out;
    }
    float TargetSpeed() { return mode().target->transform().parent()->gameObject().GetComponent<Animator>()->speed; }
};

TEST_F(ControllerTimeAttackTest, AFullBarLastsHundredOverGameSpeedSecondsAndAHitBuysHalfASecondAPoint) {
    Load();
    // The landing frame drains its own share after the hit, at most this much.
    const float frame = 10 * 0.025f / 100;
    // The bar may already have drained for a frame here, which is 0.0025 of it at this speed.
    EXPECT_NEAR(Bar(), 1, frame);
    StepGameSeconds(5);
    EXPECT_NEAR(Bar(), 0.5f, 0.01f);
    EXPECT_NEAR(Clock().pitch(), 1.5f, 0.01f) << "the clock ticks faster as the bar empties";
    EXPECT_TRUE(Clock().isPlaying());
    const float before = Bar();
    Land(6);
    // From about 0.5 this comes to 0.5 + 0.3 - 0.0025 = 0.7975. The tolerance is far smaller than
    // one frame's drain, so that share has to be subtracted.
    EXPECT_NEAR(Bar(), before + 0.3f - frame, 1e-4f) << "a 6 buys 3 s of a 10 s bar";
    EXPECT_EQ(SpeechCaption::LastSpoken(), "6seconds");
    EXPECT_EQ(Caption(), "6 seconds") << "read as words";
    // Even if the bar drains for the whole 1.1 s it still holds about 0.69. Each 10 is worth
    // another 0.5, so both hits below would overfill it without the cap.
    StepGameSeconds(1.1f);
    Land(10);
    Land(10);
    EXPECT_NEAR(Bar(), 1 - frame, 1e-4f) << "never past full";
    StepGameSeconds(1.1f);
    const float beforeMiss = Bar();
    Miss();
    EXPECT_NEAR(Bar(), beforeMiss - frame, 1e-4f) << "a miss costs no time";
    EXPECT_EQ(Caption(), "You Missed The Shot");
}

// Each hit adds the sum of all rings in the current run, not just its own. Three tens add 10, 20
// and 30 and make 60; the miss keeps the 60 but empties the run, so the next 10 adds 10, and the 4
// adds 10 + 4 = 14 to reach 84.
TEST_F(ControllerTimeAttackTest, ARunOfHitsScoresItsRunningSumAndAMissStartsAgain) {
    Load();
    ControllerTimeAttack& c = mode();
    struct Step {
        int ring;  // 0: a miss
        int score;
        const char* popUp;
    } steps[] = {{10, 10, "+10"}, {10, 30, "+10"}, {10, 60, "+10"}, {0, 60, nullptr}, {10, 70, "+10"}, {4, 84, "+4"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.score);
        if (s.ring == 0)
            Miss();
        else
            Land(s.ring);
        EXPECT_EQ(c.score, s.score);
        EXPECT_EQ(Label(c.scoreTxt), std::to_string(s.score));
        EXPECT_EQ(Label(c.FinalScoreValue), std::to_string(s.score));
        if (s.popUp) {
            EXPECT_EQ(Label(c.pop_t_targetScore), s.popUp);
        }
    }
    EXPECT_EQ(Label(c.pop_t_comboScore), "+14") << "the run's sum: 10 then 4";
    EXPECT_EQ(c.pop_t_targetScore->color, c.colors[3]) << "a 4 is black";
    EXPECT_EQ(CueCount(Cue(&SoundController::bonusOpen)), 0) << "no combo cue in this mode";
}

TEST_F(ControllerTimeAttackTest, TimeUpCompletesOnceAndAnArrowInTheAirOnlyUpdatesTheScoreAndTheBest) {
    Load();
    Land(10);
    StepGameSeconds(1.1f);
    // Remembered so that the end of the test can tell this very arrow from a newly nocked one.
    GameObject* inTheAir = Shooter::shooterr->currentArrow.Get();
    while (Bar() > 0 && !CompleteShown()) StepFrames(1);
    EXPECT_TRUE(CompleteShown()) << "the frame the bar empties";
    EXPECT_EQ(match().gameState, GameController::State::Complete);
    EXPECT_TRUE(mode().lastArrow);
    EXPECT_FALSE(Clock().isPlaying());
    EXPECT_EQ(CueCount(Cue(&SoundController::gameOver)), 1);
    EXPECT_TRUE(InterstitialAsked());
    // The frame limit turns an overlay that never closes into a failure instead of an endless
    // loop. It must be gone before the late arrow lands, or a second request could not be told
    // from the first.
    for (int frame = 0; frame < 1200 && InterstitialAsked(); ++frame) StepFrames(1);
    ASSERT_FALSE(InterstitialAsked()) << "the overlay has had its turn";
    EXPECT_FALSE(Clock().isPlaying()) << "the clock stays still once time is up";

    const int arrowsAtTimeUp = ArrowsOut();
    // The nocked arrow was on its way: it scores and adds no time; no new arrow comes, and
    // the match does not end a second time.
    Land(10);
    // The run outlives the time-up: 10 from the first hit, then 10 + 10 for this one.
    EXPECT_EQ(mode().score, 30);
    // During play this 10 would have put half a bar back.
    EXPECT_FLOAT_EQ(Bar(), 0);
    EXPECT_EQ(Label(mode().FinalScoreValue), "30");
    EXPECT_EQ(Label(mode().My_Final_Best_Score), "30");
    StepFrames(400);  // past the 2 s a last arrow once waited, at any time scale the panel leaves
    EXPECT_EQ(Shooter::shooterr->currentArrow.Get(), inTheAir) << "nothing new on the bow";
    // At most, not equal: arrows already out may disappear while the frames pass.
    EXPECT_LE(ArrowsOut(), arrowsAtTimeUp) << "no arrow taken from the quiver";
    EXPECT_EQ(CueCount(Cue(&SoundController::gameOver)), 1);
    EXPECT_FALSE(InterstitialAsked());
    EXPECT_TRUE(CompleteShown());
}

TEST_F(ControllerTimeAttackTest, TheClockStandsStillWhilePaused) {
    Load();
    StepGameSeconds(2);
    match().TogglePause();
    const float paused = Bar();
    // Counted in frames because a pause sets the time scale to 0, so no game seconds would pass.
    StepFrames(120);
    EXPECT_FLOAT_EQ(Bar(), paused);
    EXPECT_FALSE(Clock().isPlaying());
    match().TogglePause();
    StepFrames(10);
    EXPECT_LT(Bar(), paused);
    EXPECT_TRUE(Clock().isPlaying());
}

TEST_F(ControllerTimeAttackTest, TheBestIsTheLevelModesAndIsSavedTheMomentItRisesAboveTheStoredOne) {
    IO seed;
    seed.bs_arcade = 30;
    seed.Save();
    // The best has to be the same in the file and in an IO object that may already be alive from
    // earlier, since either could supply the value the match starts with. Before the scene is
    // loaded there may be none, hence the null check.
    if (IO* live = IO::data.Get()) live->bs_arcade = 30;
    Load();
    ControllerTimeAttack& c = mode();
    EXPECT_EQ(Label(c.bestScoreTxt), "30");
    EXPECT_EQ(Label(c.My_Final_Best_Score), "30");
    const std::string record = Cue(&SoundController::newRecord);
    Land(10);
    Land(10);  // 30: equal is no record
    EXPECT_EQ(CueCount(record), 0);
    // The key is still unset although the stored best is 30: loading a best does not write it,
    // only beating one does.
    EXPECT_EQ(PlayerPrefs::GetInt("BestScore"), 0);
    Land(10);  // 60
    EXPECT_EQ(PlayerPrefs::GetInt("BestScore"), 60);
    IO reread;
    reread.Load();
    EXPECT_EQ(reread.bs_arcade, 60) << "in the save file already, should the player quit now";
    EXPECT_EQ(Label(c.bestScoreTxt), "60");
    EXPECT_EQ(Label(c.My_Final_Best_Score), "60");
    EXPECT_EQ(CueCount(record), 1);
    // The run now adds 40 and makes 100, a new best again, yet the cue must not repeat.
    Land(10);
    EXPECT_EQ(CueCount(record), 1) << "once a match";
}

// The landing adds 10 to each row's score. In first person 501 moves the bow to 34, while exactly
// 500 leaves it; in the other view 501 changes nothing. A score of 1000 still has 34 and the
// normal target speed, 1200 has 44 and the slow target, 1500 is still at 44 and 1600 reaches 54.
TEST_F(ControllerTimeAttackTest, TheBowStepsBackOnlyInTheFirstPersonViewFromTheArrowAfterTheChange) {
    struct Case {
        int scoreBefore;
        bool firstPerson;
        float bowX;
        float targetSpeed;
    } cases[] = {
        {491, false, TimeAttackScene::kStartBowX, ControllerTimeAttack::kTargetSpeed},
        {490, true, TimeAttackScene::kStartBowX, ControllerTimeAttack::kTargetSpeed},  // exactly 500: not yet
        {491, true, 34, ControllerTimeAttack::kTargetSpeed},
        {990, true, 34, ControllerTimeAttack::kTargetSpeed},
        {1190, true, 44, ControllerTimeAttack::kSlowTargetSpeed},
        {1490, true, 44, ControllerTimeAttack::kSlowTargetSpeed},
        {1590, true, 54, ControllerTimeAttack::kSlowTargetSpeed},
    };
    for (const Case& k : cases) {
        // Adding the bool keeps the two rows that start at 491 apart in a failure message: 491 and
        // 492.
        SCOPED_TRACE(k.scoreBefore + k.firstPerson);
        Load();
        if (match().fpvMode != k.firstPerson) match().SwitchViewMode();
        // The score is set directly while the run is still empty after the load, so the hit adds
        // exactly 10.
        mode().score = k.scoreBefore;
        Land(10);
        EXPECT_NEAR(Shooter::shooterr->Bow->transform().position().x, TimeAttackScene::kStartBowX, 0.5f)
            << "the arrow nocked with the hit stands where the bow was";
        // The new place is set about a second after the hit. Until the next arrow is nocked only
        // the spawn point has moved, not the bow.
        StepGameSeconds(1.05f);
        EXPECT_EQ(BowX(), k.bowX);
        EXPECT_EQ(TargetSpeed(), k.targetSpeed);
        StepGameSeconds(0.2f);
        Land(1);
        EXPECT_NEAR(Shooter::shooterr->Bow->transform().position().x, k.bowX, 0.5f);
    }
}

TEST_F(ControllerTimeAttackTest, OnlyTheFirstArrowStaysOneSecond) {
    Load();
    mode().arrowLifeTime = 3;
    // This arrow was nocked during the load, so the 3 set afterwards does not reach it; the one
    // nocked after the hit takes it.
    EXPECT_EQ(nocked().arrowLifeTime, 1);
    Land(5);
    EXPECT_EQ(nocked().arrowLifeTime, 3);
}

TEST_F(ControllerTimeAttackTest, PlayStartsTheClockAndTheSideToSideTargetAndTheSceneDrawsItsEnvironment) {
    // Emptied before the load so that the environment line counted below can only come from this
    // scene.
    ClearLog();
    LoadMatch(false);
    EXPECT_FALSE(Clock().isPlaying());
    EXPECT_FALSE(GameManager::Instance().isArrowStay);
    const int environment = GameManager::Instance().Selected_Environment;
    EXPECT_GE(environment, 0);
    EXPECT_LE(environment, 7);
    EXPECT_EQ(CountLog("Time Mode Environment " + std::to_string(environment)), 1);
    EXPECT_FALSE(mode().Play_Button->activeSelf()) << "hidden when the panel opens";
    mode().StartPlay();
    EXPECT_TRUE(Clock().isPlaying());
    const Animator& motion = *mode().target->transform().parent()->gameObject().GetComponent<Animator>();
    EXPECT_EQ(motion.speed, ControllerTimeAttack::kTargetSpeed);
    EXPECT_EQ(motion.currentStateName(), "target_2");
}

}  // namespace
}  // namespace yc
