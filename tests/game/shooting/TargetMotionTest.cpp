// The small movers: the target's motion patterns and their speed, the per-frame
// spin and the gyroscope turn.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Gyroscope.h"
#include "engine/player/EngineSystems.h"
#include "game/shooting/Rotate.h"
#include "game/shooting/RotateOnGyro.h"
#include "game/shooting/Target.h"
#include "tests/support/EngineFixture.h"

namespace yc {
namespace {

// Checks components that move or turn an object by stepping small scenes built in code. The target
// tests put a Target beside an Animator whose clips have known speeds, so state name, state time
// and position show which motion runs and how far it got. The rotation tests compare whole
// orientations through AngleBetween, which drops the sign of the dot product because q and -q are
// the same rotation, and caps it at 1 so rounding cannot push acos out of its domain.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
    return 2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))) * Mathf::Rad2Deg;
}

// An idle state and the four motion states; target_k slides k units along x each second.
std::shared_ptr<AnimatorController> TargetMotions() {
    auto controller = std::make_shared<AnimatorController>("Target");
    controller->AddState("idle", std::make_shared<AnimationClip>("idle", 1.0f, true));
    // The distinct speeds tell the states apart by position as well as by name: 0.25 s into
    // target_3 x is 0.75, where target_1 would give 0.25.
    for (int k = 1; k <= 4; ++k) {
        auto clip = std::make_shared<AnimationClip>("target_" + std::to_string(k), 1.0f, true);
        clip->AddTrack("", AnimationClip::Property::LocalPosition,
                       {{0, {0, 0, 0}}, {1, {static_cast<float>(k), 0, 0}}});
        controller->AddState(clip->name, clip);
    }
    controller->defaultState = "idle";
    return controller;
}

// A mode controller that sets the motion on its first frame, like the modes do when
// their start panel is skipped.
class EarlyCaller : public Behaviour {
public:
    Ref<Target> target;
    void Start() override {
        target->SetTargetMode(2);
        target->SetTargetSpeed(0.5f);
    }
};

class TargetMotionTest : public test::EngineFixture {
protected:
    // The gyroscope's state is static and outlives a test, so it is reset both before and after;
    // one left enabled would break the check that it starts disabled.
    void SetUp() override {
        EngineFixture::SetUp();
        EngineSystems::Install(true);
        Gyroscope::Reset();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        EngineSystems::Uninstall();
        Gyroscope::Reset();
    }
    Target& BuildTarget(bool withEarlyCaller = false) {
        Target* made = nullptr;
        BuildScene([&](Scene& s) {
            // The caller is created before the rig so that its Start can run ahead of the
            // target's; its reference is filled in below, once the target exists.
            EarlyCaller* caller = withEarlyCaller ? &s.CreateGameObject("Mode").AddComponent<EarlyCaller>() : nullptr;
            GameObject& rig = s.CreateGameObject("TargetRig");
            rig.AddComponent<Animator>().runtimeAnimatorController = TargetMotions();
            made = &rig.AddComponent<Target>();
            if (caller) caller->target = made;
        });
        return *made;
    }
    static Animator& AnimatorOf(Target& t) { return *t.GetComponent<Animator>(); }
};

TEST_F(TargetMotionTest, ModesOneToFourPickTheirMotionAndOtherValuesLeaveItRunning) {
    Target& target = BuildTarget();
    StepFrames(1);
    Animator& animator = AnimatorOf(target);
    for (int mode = 1; mode <= 4; ++mode) {
        target.SetTargetMode(mode);
        EXPECT_EQ(animator.currentStateName(), "target_" + std::to_string(mode));
    }
    target.SetTargetMode(3);
    StepFrames(15);
    ASSERT_GT(animator.stateTime(), 0.2f);
    EXPECT_NEAR(target.transform().localPosition().x, 3 * animator.stateTime(), 1e-3f);

    for (int mode : {0, 5, -1}) {
        SCOPED_TRACE(mode);
        // Six frames of 1/60 s must add 0.1 to this time; a restarted state would show only about
        // 0.1 in total.
        const float before = animator.stateTime();
        target.SetTargetMode(mode);
        StepFrames(6);
        EXPECT_EQ(animator.currentStateName(), "target_3");
        EXPECT_NEAR(animator.stateTime(), before + 0.1f, 1e-4f);  // not restarted
    }

    // At a tenth of the speed, 60 frames add only 0.1 s. The state has then run about 0.25 + 0.3 +
    // 0.1 = 0.65 s, still inside the one-second clip.
    target.SetTargetSpeed(0.1f);
    const float before = animator.stateTime();
    StepFrames(60);
    EXPECT_EQ(animator.speed, 0.1f);
    EXPECT_NEAR(animator.stateTime(), before + 0.1f, 1e-4f);
}

TEST_F(TargetMotionTest, MotionSetOnTheFirstFrameBeforeTheTargetStartedTakesEffect) {
    Target& target = BuildTarget(/*withEarlyCaller=*/true);
    StepFrames(1);
    EXPECT_EQ(AnimatorOf(target).currentStateName(), "target_2");
    EXPECT_EQ(AnimatorOf(target).speed, 0.5f);
}

TEST_F(TargetMotionTest, RotateTurnsAboutItsOwnAxesByAFixedAmountEachFrame) {
    Rotate* spin = nullptr;
    BuildScene([&](Scene& s) {
        GameObject& o = s.CreateGameObject("Windmill");
        o.transform().SetEulerAngles({0, 90, 0});
        spin = &o.AddComponent<Rotate>();
        spin->Rotation = {0, 0, 1.5f};
    });
    // One second at 30 and at 60 frames a second: twice the frames, twice the turn.
    StepFrames(30, 1.0f / 30);
    // 30 frames of 1.5° give 45°, and the 60 below add 90° to reach 135°, whatever the frame
    // length. With the starting yaw of 90°, a spin about the world z axis would end in a different
    // orientation.
    EXPECT_NEAR(AngleBetween(spin->transform().rotation(), Euler(0, 90, 45)), 0.0f, 0.05f);
    StepFrames(60, 1.0f / 60);
    EXPECT_NEAR(AngleBetween(spin->transform().rotation(), Euler(0, 90, 135)), 0.0f, 0.05f);
}

TEST_F(TargetMotionTest, RotateOnGyroEnablesTheGyroscopeAndTakesItsAttitudeAsWorldRotation) {
    Transform* turned = nullptr;
    BuildScene([&](Scene& s) {
        GameObject& parent = s.CreateGameObject("Holder");
        // The turned parent separates world from local rotation: an attitude written as the local
        // rotation would end up 45° off.
        parent.transform().SetEulerAngles({0, 45, 0});
        GameObject& o = s.CreateGameObject("Sky");
        o.transform().SetParent(&parent.transform(), false);
        o.AddComponent<RotateOnGyro>();
        turned = &o.transform();
    });
    ASSERT_FALSE(Gyroscope::enabled());
    StepFrames(1);
    EXPECT_TRUE(Gyroscope::enabled());
    EXPECT_NEAR(AngleBetween(turned->rotation(), Quaternion(1, 0, 0, 0)), 0.0f, 0.05f);

    Gyroscope::SetAttitude(Euler(10, 20, 30));
    StepFrames(1);
    EXPECT_NEAR(AngleBetween(turned->rotation(), Euler(10, 20, 30)), 0.0f, 0.05f);
}

}  // namespace
}  // namespace yc
