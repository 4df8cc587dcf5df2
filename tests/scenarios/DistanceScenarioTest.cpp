// A distance match played whole by the aiming helper: two hits walk the bow back, then shots
// over the target spend every life, and the player reads the distance and keeps the best.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/data/IO.h"
#include "game/match/GameController.h"
#include "game/match/SpeechCaption.h"
#include "game/scenes/TargetMotions.h"
#include "game/shooting/Shooter.h"
#include "tests/support/ModeSceneFixture.h"

namespace yc {
namespace {

// Finds its drags against the play layout before the match is loaded, then shoots with them while
// keeping its own running sums of metres and lives. The score of each hit feeds both sums, which
// are then checked against the labels, the spoken and captioned distance and the bow's position.
// The final panel, the stored best and a freshly loaded save must agree with the same sums.
class DistanceScenario : public test::DistanceSceneFixture {
protected:
    static std::string Metres(float m, const char* format) {
        char text[32];
        std::snprintf(text, sizeof text, format, static_cast<double>(m));
        return text;
    }
};

TEST_F(DistanceScenario, TwoHitsWalkTheBowBackThenTheLivesRunOut) {
    // A drag for the centre from the start (10 m) and from where a bull's-eye takes the bow (13 m).
    const PlaySceneLayout start = layout;
    const Vector2 fromTen = AimAt(RingHeight(10));
    // Called for its side effect: it leaves the arrow's flight time in lastCrossingSeconds, which
    // has to be copied before other aiming can change it.
    CrossingHeight(fromTen);
    const float flight = lastCrossingSeconds;
    layout.bowPosition = ControllerDistance::BowPosition(13);
    const Vector2 fromThirteen = AimAt(RingHeight(10));
    // The bow was moved to 13 m only to aim the second drag, so the layout goes back to the start
    // before the match loads.
    layout = start;

    LoadMatch();
    UseThirdPersonView();
    ControllerDistance& c = mode();
    const Animator& motion = *c.target->transform().parent()->gameObject().GetComponent<Animator>();
    float metres = 10;
    int lives = 3;
    for (const Vector2 drag : {fromTen, fromThirteen}) {
        WaitForTargetAtRest(motion, TargetMotions::kModesPeriodSeconds / motion.speed, flight);
        ASSERT_TRUE(ShootAndLand(drag));
        // Two tens give 10 + 3 + 3 = 16 m and 3 + 2 + 2 = 7 lives; a nine would add 2.7 m and one
        // life, and a lower ring no life.
        metres += 0.3f * static_cast<float>(lastScore);
        lives += lastScore >= 10 ? 2 : lastScore == 9 ? 1 : 0;
        EXPECT_EQ(c.distanceTxt->text, Metres(metres, "%.1f M"));
        EXPECT_EQ(SpeechCaption::LastSpoken(), Metres(metres, "%.7gmeters")) << "the distance is said";
        EXPECT_EQ(SpeechCaption::instance->caption->text, Metres(metres, "%.7g meters")) << "and captioned in words";
        EXPECT_NEAR(Shooter::shooterr->Bow->transform().position().x, metres * 3, 1e-3f);
        NextArrow();
    }
    EXPECT_EQ(c.My_Lifes_Text->text, std::to_string(lives));

    int misses = 0;
    // At most 7 lives can be held here, so the limit of 10 is reached only if the panel fails to
    // appear.
    while (!CompleteShown() && misses < 10) {
        ASSERT_FALSE(ShootAndLand(kOver));
        ++misses;
        EXPECT_EQ(c.My_Lifes_Text->text, std::to_string(lives - misses));
        NextArrow();
        // Game time must pass after the last life before the panel is looked for again, as one
        // more shot would push misses past lives.
        if (c.lifes <= 0) StepGameSeconds(1.0f);
    }
    EXPECT_TRUE(CompleteShown());
    EXPECT_EQ(misses, lives) << "one life a miss";
    EXPECT_EQ(c.FinalScoreValue->text, Metres(metres, "%.7g M"));
    EXPECT_EQ(c.My_FinalBest_Score_Text->text, Metres(metres, "%.7g M"));
    EXPECT_NEAR(PlayerPrefs::GetFloat("BestDistance"), metres, 1e-4f);
    IO reread;
    reread.Load();
    EXPECT_NEAR(reread.bs_distance, metres, 1e-4f) << "saved when the match completed";
}

}  // namespace
}  // namespace yc
