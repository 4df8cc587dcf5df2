// Whole levels played headless by the aiming helper, as a player would: drags found
// by simulation, shots in the side view, and what the player then sees.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/data/IO.h"
#include "game/match/GameController.h"
#include "game/scenes/TargetMotions.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/DummyArrowParent.h"
#include "game/shooting/Shooter.h"
#include "tests/support/ArcadeSceneFixture.h"

namespace yc {
namespace {

class LevelModeScenario : public test::ArcadeSceneFixture {
protected:
    GameController& match() { return *GameController::data.Get(); }
    // One shot in the side view; true when it hit, with the ring in lastScore.
    bool Shoot(Vector2 drag) { return ShootAndLand(drag); }
};

TEST_F(LevelModeScenario, LevelOneWonWithTwoBullseyesPaysAndUnlocks) {
    SelectLevel(1);
    const Vector2 centre = AimAt(RingHeight(10));
    PlayerPrefs::SetInt("TotalCoins", 0);
    LoadLevel(1);
    UseThirdPersonView();

    ASSERT_TRUE(Shoot(centre));
    EXPECT_EQ(lastScore, 10);
    NextArrow();
    ASSERT_TRUE(Shoot(centre));
    EXPECT_EQ(lastScore, 10);
    EXPECT_EQ(CountLog("success"), 1) << "20 of 15";
    const double won = Time::time();
    NextArrow();
    EXPECT_FALSE(Shoot(centre)) << "a won level takes no more shots";
    EXPECT_EQ(events.throws, 0);

    while (!SuccessShown() && Time::time() - won < 5) StepFrames(1);
    EXPECT_NEAR(Time::time() - won, 3.0, 0.05) << "the success panel 3 s of game time after the win";
    EXPECT_EQ(match().Good_Job_Text->text.rfind("Good Job ", 0), 0u);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("unlocklevel"), 1);
    IO reread;
    reread.Load();
    EXPECT_EQ(reread.bs_arcade, 20);
    EXPECT_EQ(arcade().FinalScoreValue->text, "20");
}

TEST_F(LevelModeScenario, LevelTwoLostWhenTheArrowsRunOut) {
    SelectLevel(2);
    const Vector2 blue = AimAt(RingHeight(5));
    PlayerPrefs::SetInt("TotalCoins", 300);
    PlayerPrefs::SetInt("unlocklevel", 1);
    LoadLevel(2);
    UseThirdPersonView();

    ASSERT_TRUE(Shoot(blue));
    EXPECT_EQ(lastScore, 5);
    NextArrow();
    EXPECT_FALSE(Shoot(kOver));
    EXPECT_EQ(events.fails, 1);
    NextArrow();
    ASSERT_TRUE(Shoot(blue));
    EXPECT_EQ(arcade().score, 10);
    EXPECT_EQ(arcade().arrowsCountTxt->text, "0");
    const double last = Time::time();
    while (!FailShown() && Time::time() - last < 4) StepFrames(1);
    EXPECT_NEAR(Time::time() - last, 2.0, 0.05) << "the fail panel 2 s after the last arrow";
    EXPECT_FALSE(SuccessShown());
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 300);
    EXPECT_EQ(PlayerPrefs::GetInt("unlocklevel"), 1);
}

// Level 3 moves the target up and down. Shots released when the motion will bring the
// face back to its rest height as the arrow arrives land in the centre; the stuck arrows
// ride with the target.
TEST_F(LevelModeScenario, LevelThreeMovingTargetWonByLeadingTheMotion) {
    SelectLevel(3);
    const Vector2 centre = AimAt(RingHeight(10));
    CrossingHeight(centre);
    const float flight = lastCrossingSeconds;
    LoadLevel(3);
    UseThirdPersonView();
    const Animator& motion = *arcade().Animatedtarget->GetComponent<Animator>();
    Transform& rig = arcade().Animatedtarget->transform();
    const float period = TargetMotions::kLevelPeriodSeconds;  // game seconds for one up-and-down

    float lowest = rig.position().y, highest = lowest;
    int centres = 0;
    for (int shot = 0; shot < 3; ++shot) {
        // From the press to the release the shot takes eight frames at the present time scale.
        const float lead = 8.0f / 60.0f * Time::timeScale() + flight;
        auto phaseAtArrival = [&] {
            const float p = motion.normalizedTime() + lead / period;
            return p - std::floor(p);
        };
        // At rest height twice a period: phase 0 and 0.5.
        for (int i = 0; i < 600; ++i) {
            const float p = std::fmod(phaseAtArrival(), 0.5f);
            if (p < 0.004f || p > 0.496f) break;
            StepFrames(1);
            lowest = std::min(lowest, rig.position().y);
            highest = std::max(highest, rig.position().y);
        }
        ASSERT_TRUE(Shoot(centre));
        centres += lastScore >= 9 ? 1 : 0;
        NextArrow();
    }
    EXPECT_GT(highest - lowest, 0.5f) << "the target moved";
    EXPECT_EQ(centres, 3);
    EXPECT_GE(arcade().score, 27);
    EXPECT_EQ(CountLog("success"), arcade().score >= 30 ? 1 : 0);
}

TEST_F(LevelModeScenario, ArrowsStuckInAMovingTargetRideWithIt) {
    SelectLevel(3);  // up and down, never so far that a shot at the centre misses the face
    const Vector2 centre = AimAt(RingHeight(10));
    LoadLevel(3);
    UseThirdPersonView();
    ASSERT_TRUE(Shoot(centre));
    Transform& rig = arcade().Animatedtarget->transform();
    const Transform& arrow = Shooter::shooterr->Arrows.front()->transform();
    const Transform* dummy = nullptr;
    for (const auto& object : World::Get().activeScene().objects())
        if (object->GetComponent<DummyArrowParent>()) dummy = &object->transform();
    ASSERT_NE(dummy, nullptr) << "the level mode leaves arrows in the target";
    const Vector3 arrowOffset = arrow.position() - rig.position();
    const Vector3 dummyOffset = dummy->position() - rig.position();
    const Vector3 before = rig.position();
    StepGameSeconds(0.9f);  // the arrow itself stays 1 s
    EXPECT_NEAR(glm::length(arrow.position() - rig.position() - arrowOffset), 0.0f, 1e-3f);
    StepGameSeconds(2.0f);  // the copy for good
    EXPECT_GT(glm::length(rig.position() - before), 0.3f) << "the target moved";
    EXPECT_NEAR(glm::length(dummy->position() - rig.position() - dummyOffset), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace yc
