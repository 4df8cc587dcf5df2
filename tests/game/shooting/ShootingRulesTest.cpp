// Rules of one shot a player notices at once: taps on the HUD, a second press while an arrow flies,
// how the drag turns the bow, the bow's limbs, the zoom and the trail.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/match/GameController.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Shooter.h"
#include "tests/support/PlaySceneFixture.h"

namespace yc {
namespace {

class ShootingRulesTest : public test::PlaySceneFixture {
protected:
    Shooter& shooter() { return *Shooter::shooterr.Get(); }
    GameObject& arrow() { return *shooter().currentArrow.Get(); }
    bool TrailShown() { return arrow().transform().Find("Particle")->gameObject().activeSelf(); }
    // How far the bow's rotation is from the pinned Euler angles, in degrees of turn.
    float BowOffFrom(Vector3 euler) {
        const Quaternion have = shooter().Bow->transform().rotation(), want = Euler(euler);
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(have, want)))));
    }
    static Vector2 ViewportCentreOf(const char* name) {
        const Vector2 centre = GameObject::Find(name)->GetComponent<RectTransform>()->GetScreenRect().center();
        return {centre.x / static_cast<float>(Screen::width()), centre.y / static_cast<float>(Screen::height())};
    }
};

TEST_F(ShootingRulesTest, PressingAHudButtonNeverDrawsTheBow) {
    for (const char* button : {"PauseButton", "ViewButton"}) {
        SCOPED_TRACE(button);
        LoadPlayScene();
        StartPlayAndNock();
        UseThirdPersonView();
        const float fieldOfView = Camera::main()->fieldOfView;
        Press(ViewportCentreOf(button));
        EXPECT_FALSE(shooter().isPressed);
        EXPECT_EQ(Camera::main()->fieldOfView, fieldOfView) << "no zoom onto the bow";
        MoveTo({0.3f, 0.3f});
        Release({0.3f, 0.3f});
        StepFrames(2);
        EXPECT_EQ(events.throws, 0);
        EXPECT_FALSE(shooter().isArrowShooted);
    }
}

TEST_F(ShootingRulesTest, ASecondPressHeldDuringFlightLeavesTheArrowFlying) {
    LoadPlayScene();
    StartPlayAndNock();
    UseThirdPersonView();
    ShootDrag({0.2f, -0.05f});
    ASSERT_EQ(events.throws, 1);
    // The target is to the left of the bow: a flying arrow only ever moves left.
    const float released = arrow().transform().position().x;
    float lastX = released;
    Press({0.5f, 0.5f});
    for (int frame = 0; frame < 8 && events.hits + events.fails == 0; ++frame) {
        MoveTo({0.6f + 0.01f * static_cast<float>(frame), 0.4f});  // aiming as if for a new shot
        const float x = arrow().transform().position().x;
        EXPECT_LE(x, lastX) << "frame " << frame << ": the arrow went back towards the bow";
        lastX = x;
        EXPECT_EQ(arrow().transform().parent(), nullptr);
    }
    EXPECT_LT(lastX, released - 1.0f) << "the arrow flew on";
    Release({0.6f, 0.4f});
    EXPECT_EQ(events.throws, 1);
}

TEST_F(ShootingRulesTest, TheDragTurnsTheBow) {
    const struct {
        bool firstPerson;
        Vector2 to;  // from the centre of the screen
        Vector3 bowEuler;
    } cases[] = {
        // First person: across turns the bow (yaw, 60° a screen), up and down tilts it (40° a screen).
        {true, {0.6f, 0.5f}, {0, -174, 0}},
        {true, {0.4f, 0.5f}, {0, -186, 0}},
        {true, {0.5f, 0.6f}, {0, -180, 4}},
        {true, {0.6f, 0.4f}, {0, -174, -4}},
        // Side view: the bow points along the shot, which dragging down raises.
        {false, {0.6f, 0.5f}, {0, -180, 0}},
        {false, {0.6f, 0.4f}, {0, -180, 30.96f}},
        {false, {0.6f, 0.6f}, {0, -180, -30.96f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.firstPerson ? "first person " : "side view ") << c.to.x << "," << c.to.y);
        LoadPlayScene();
        StartPlayAndNock();
        if (!c.firstPerson) UseThirdPersonView();
        ASSERT_EQ(GameController::data->fpvMode, c.firstPerson);
        Press({0.5f, 0.5f});
        MoveTo(c.to);
        ASSERT_TRUE(shooter().isPressed);
        EXPECT_LT(BowOffFrom(c.bowEuler), 0.05f);
        Release(c.to);
    }
}

TEST_F(ShootingRulesTest, BothLimbsBendWithTheDrawAndRelaxOnRelease) {
    LoadPlayScene();
    StartPlayAndNock();
    UseThirdPersonView();
    HingeJoint* limbs[] = {shooter().bowJoint_1.Get(), shooter().bowJoint_2.Get()};
    ASSERT_NE(limbs[0], nullptr);
    ASSERT_NE(limbs[1], nullptr);
    Press({0.5f, 0.5f});
    MoveTo({0.6f, 0.4f});  // a pull of (-20, 12): power 23.3
    for (HingeJoint* limb : limbs) {
        EXPECT_NEAR(limb->spring.targetPosition, 15.55f, 0.01f);
        EXPECT_EQ(limb->spring.damper, 40.0f);
        EXPECT_EQ(limb->spring.spring, 1000.0f);
    }
    Release({0.6f, 0.4f});
    for (HingeJoint* limb : limbs) {
        EXPECT_EQ(limb->spring.targetPosition, 0.0f);
        EXPECT_EQ(limb->spring.damper, 1.0f);
    }
}

TEST_F(ShootingRulesTest, EveryShotStartsFromNoPowerAndTheZoomFollowsTheHand) {
    LoadPlayScene();
    StartPlayAndNock();
    ASSERT_TRUE(GameController::data->fpvMode);
    Time::SetTimeScale(1.0f);
    Press({0.5f, 0.5f});
    EXPECT_EQ(Camera::main()->fieldOfView, 60.0f) << "pressing zooms onto the bow";
    StepFrames(40);
    ASSERT_FLOAT_EQ(shooter().power, 45.0f);
    Release({0.5f, 0.5f});
    EXPECT_EQ(Camera::main()->fieldOfView, 110.0f) << "letting go zooms back out";
    EXPECT_EQ(shooter().power, 0.0f);
    ASSERT_TRUE(RunUntilOutcome());
    StartPlayAndNock();
    Time::SetTimeScale(1.0f);
    Press({0.5f, 0.5f});
    EXPECT_LT(shooter().power, 2.0f) << "the next draw does not start at full power";
    EXPECT_FLOAT_EQ(shooter().normalizedPower, 0.0f);
}

TEST_F(ShootingRulesTest, TheTrailShowsOnlyWhileTheArrowFlies) {
    LoadPlayScene();
    StartPlayAndNock();
    UseThirdPersonView();
    EXPECT_FALSE(TrailShown()) << "a nocked arrow leaves no trail";
    ShootDrag({0.2f, -0.2f});  // far over the target, into the dead zone, which leaves the trail on
    EXPECT_TRUE(TrailShown());
    StepFrames(5);
    EXPECT_TRUE(TrailShown());
    GameObject* flown = &arrow();
    ASSERT_TRUE(RunUntilOutcome(900));
    StepFrames(90);  // past the arrow's life time: it goes back to the pool
    ASSERT_FALSE(flown->activeSelf());
    StartPlayAndNock();
    ASSERT_EQ(&arrow(), flown) << "the same arrow, nocked again";
    EXPECT_FALSE(TrailShown()) << "a nocked arrow leaves no trail";
}

}  // namespace
}  // namespace yc
