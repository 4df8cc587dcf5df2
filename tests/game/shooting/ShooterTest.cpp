// The shooter's numbers, its aim preview against the real flight, and its pool.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/GameController.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Shooter.h"
#include "tests/support/PlaySceneFixture.h"

namespace yc {
namespace {

class ShooterTest : public test::PlaySceneFixture {
protected:
    Shooter& shooter() { return *Shooter::shooterr.Get(); }
    int VisibleDots() {
        int n = 0;
        for (auto& d : shooter().TrajectoryPoints) n += d->GetComponent<SpriteRenderer>()->enabled() ? 1 : 0;
        return n;
    }
};

TEST_F(ShooterTest, ForceIsCappedAndNeverWeakerThanATap) {
    LoadPlayScene();
    struct Case {
        Vector2 from, to, want;
    } cases[] = {
        {{.5f, .5f}, {.5f, .5f}, {-10, 0}},           // a tap fires level with impulse 10
        {{.5f, .5f}, {.1f, .5f}, {-10, 0}},           // dragging left never weakens the shot
        {{.5f, .5f}, {.6f, .5f}, {-20, 0}},           // sensitivity 2: 0.1 of the screen is 20
        {{.5f, .5f}, {.6f, .4f}, {-20, 12}},          // dragging down aims higher
        {{.1f, .9f}, {.9f, .1f}, {-38.59f, 23.15f}},  // capped at length 45, direction kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        const Vector2 f = shooter().GetForceFrom({c.from, 0}, {c.to, 0});
        EXPECT_NEAR(f.x, c.want.x, 0.01f);
        EXPECT_NEAR(f.y, c.want.y, 0.01f);
    }
}

TEST_F(ShooterTest, TapInThirdPersonFiresLevelWithImpulseTen) {
    LoadPlayScene();
    StartPlayAndNock();
    UseThirdPersonView();
    Press({0.5f, 0.5f});
    EXPECT_FLOAT_EQ(shooter().normalizedPower, 0.0f);
    EXPECT_EQ(shooter().TPV_CrossHair->transform().localScale().x, 0.0f);
    Release({0.5f, 0.5f});
    EXPECT_EQ(events.throws, 1);
    StepFrames(1);  // the impulse takes effect in the next physics step
    const Vector3 v = shooter().arrowRigidbody->velocity();
    EXPECT_NEAR(v.x, -10.0f, 0.05f);
    EXPECT_NEAR(v.y, 0.0f, 0.5f);  // gravity of the first steps only
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
}

TEST_F(ShooterTest, ExtendedAimShowsEightShrinkingDotsAlongTheFlight) {
    LoadPlayScene();
    StartPlayAndNock();
    UseThirdPersonView();
    shooter().isAimExtended = true;
    Press({0.5f, 0.5f});
    MoveTo({0.65f, 0.42f});
    MoveTo({0.65f, 0.42f});  // the preview starts from where the last frame drew the arrow
    EXPECT_EQ(VisibleDots(), 8);
    EXPECT_FALSE(shooter().TrajectoryPoints[0]->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_FALSE(shooter().TrajectoryPoints[1]->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_NEAR(shooter().TrajectoryPoints[2]->transform().localScale().x, 0.8f, 1e-5f);
    EXPECT_NEAR(shooter().TrajectoryPoints[9]->transform().localScale().x, 0.1f, 1e-5f);

    // The dots show where the arrow then flies: each lies on the path, seen from the side.
    std::vector<Vector3> dots;
    for (int i = 2; i < 10; ++i) dots.push_back(shooter().TrajectoryPoints[i]->transform().position());
    Release({0.65f, 0.42f});
    EXPECT_EQ(VisibleDots(), 0);
    GameObject* arrow = shooter().currentArrow.Get();
    auto side = [](Vector3 p) { return Vector3(p.x, p.y, 0); };
    std::vector<Vector3> path{side(arrow->transform().position())};
    for (int i = 0; i < 40 && events.hits + events.fails == 0; ++i) {
        StepFrames(1);
        path.push_back(side(arrow->transform().position()));
    }
    for (const Vector3& dot : dots) {
        float nearest = 1e9f;
        for (std::size_t i = 1; i < path.size(); ++i) {  // distance to the polyline of the flight
            const Vector3 a = path[i - 1], b = path[i];
            const float len2 = glm::dot(b - a, b - a);
            const float t = len2 > 0 ? std::clamp(glm::dot(dot - a, b - a) / len2, 0.0f, 1.0f) : 0.0f;
            nearest = std::min(nearest, glm::length(a + (b - a) * t - dot));
        }
        EXPECT_LT(nearest, 0.15f) << "dot at " << dot.x << "," << dot.y;
    }
}

TEST_F(ShooterTest, FirstPersonPowerRisesWithHoldTime) {
    LoadPlayScene();
    StartPlayAndNock();
    ASSERT_TRUE(GameController::data->fpvMode);
    Time::SetTimeScale(1.0f);
    Press({0.5f, 0.5f});  // one frame: power 100/60 ≈ 1.7
    EXPECT_FLOAT_EQ(shooter().normalizedPower, 0.0f);
    StepFrames(5);  // power ≈ 10
    EXPECT_LT(shooter().normalizedPower, 0.05f);
    StepFrames(30);  // long past 0.45 s
    EXPECT_FLOAT_EQ(shooter().power, 45.0f);
    EXPECT_FLOAT_EQ(shooter().normalizedPower, 1.0f);
}

TEST_F(ShooterTest, LeavingTheScreenCancelsTheShot) {
    LoadPlayScene();
    StartPlayAndNock();
    UseThirdPersonView();
    Press({0.5f, 0.5f});
    MoveTo({0.6f, 0.45f});
    EXPECT_TRUE(shooter().TPV_CrossHair->activeSelf());
    MoveTo({0.99f, 0.45f});
    EXPECT_FALSE(shooter().isPressed);
    EXPECT_FALSE(shooter().TPV_CrossHair->activeSelf());
    Release({0.99f, 0.45f});
    StepFrames(5);
    EXPECT_EQ(events.throws, 0);
    EXPECT_FALSE(shooter().isArrowShooted);
}

TEST_F(ShooterTest, PressDuringFlightZoomsAndSlowsButFiresNothing) {
    LoadPlayScene();
    StartPlayAndNock();
    UseThirdPersonView();
    ShootDrag({0.2f, -0.05f});
    ASSERT_EQ(events.throws, 1);
    Press({0.5f, 0.5f});
    EXPECT_EQ(Camera::main()->fieldOfView, 60.0f);
    Release({0.5f, 0.5f});
    EXPECT_EQ(events.throws, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
    StepFrames(90);  // 1 s of game time at 0.8 and more: time comes back to 1
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ShooterTest, PoolGrowsByOneAndReusesOnlyFinishedArrows) {
    LoadPlayScene();
    GameController::data->StartPlay();
    EXPECT_TRUE(shooter().Arrows.empty());
    shooter().SpawnArrow(layout.bowPosition, 1);
    ASSERT_EQ(shooter().Arrows.size(), 1u);
    GameObject* first = shooter().currentArrow.Get();
    shooter().SpawnArrow(layout.bowPosition, 1);  // the first is still out: a second is made
    EXPECT_EQ(shooter().Arrows.size(), 2u);
    first->SetActive(false);
    shooter().SpawnArrow(layout.bowPosition, 1);
    EXPECT_EQ(shooter().Arrows.size(), 2u);
    EXPECT_EQ(shooter().currentArrow.Get(), first);
}

}  // namespace
}  // namespace yc
