// A time-attack match played whole by the aiming helper, as a player would: a run of hits on
// the side-to-side target, then the clock runs out, and what the player then sees and keeps.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/IO.h"
#include "game/match/GameController.h"
#include "game/scenes/TargetMotions.h"
#include "game/shooting/Shooter.h"
#include "tests/support/ModeSceneFixture.h"

namespace yc {
namespace {

class TimeAttackScenario : public test::TimeAttackSceneFixture {};

TEST_F(TimeAttackScenario, ARunOfHitsThenTheClockRunsOutAndTheBestIsKept) {
    // Drags for the centre and 0.2 m above it, from the layout's bow; the bow is placed at random
    // in a small box, so each shot is aimed by the height the bow stands at.
    const float centreHeight = RingHeight(10);
    const Vector2 centre = AimAt(centreHeight);
    const Vector2 higher = AimAt(centreHeight + 0.2f);
    CrossingHeight(centre);
    const float flight = lastCrossingSeconds;

    LoadMatch();
    UseThirdPersonView();
    ControllerTimeAttack& c = mode();
    const Animator& motion = *c.target->transform().parent()->gameObject().GetComponent<Animator>();
    int run = 0, score = 0;
    for (int shot = 0; shot < 5; ++shot) {
        SCOPED_TRACE(shot);
        WaitForTargetAtRest(motion, TargetMotions::kModesPeriodSeconds / motion.speed, flight);
        const float bowAbove = Shooter::shooterr->Bow->transform().position().y - layout.bowPosition.y;
        ASSERT_TRUE(ShootAndLand(centre + (higher - centre) * (-bowAbove / 0.2f)));
        run += lastScore;
        score += run;
        EXPECT_GE(lastScore, 7);
        EXPECT_EQ(c.scoreTxt->text, std::to_string(score)) << "each hit scores the run so far";
        if (shot > 0) {
            EXPECT_EQ(c.pop_t_comboScore->text, "+" + std::to_string(run)) << "from the run's second hit on";
        }
        NextArrow();
    }
    EXPECT_FALSE(CompleteShown()) << "the hits kept the clock going";

    // Hands off: the bar drains to nothing and the match ends by itself.
    const double waitFrom = Time::time();
    while (!CompleteShown() && Time::time() - waitFrom < 60) StepFrames(1);
    ASSERT_TRUE(CompleteShown());
    EXPECT_EQ(c.timeProgress->fillAmount(), 0);
    EXPECT_FALSE(c.ClockSound->isPlaying());
    EXPECT_EQ(c.FinalScoreValue->text, std::to_string(score));
    EXPECT_EQ(c.My_Final_Best_Score->text, std::to_string(score));
    EXPECT_EQ(PlayerPrefs::GetInt("BestScore"), score);
    IO reread;
    reread.Load();
    EXPECT_EQ(reread.bs_arcade, score);
    EXPECT_FALSE(GameController::data->isPlaying);
}

}  // namespace
}  // namespace yc
