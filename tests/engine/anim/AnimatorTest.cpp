// Animators play named states of their controller on their object and its children.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"

namespace yc {
namespace {

using Property = AnimationClip::Property;

// "target_1" slides the object 10 along x each second, over and over; "target_2"
// turns its child Ring a quarter turn and stretches Ring/Pole, once.
std::shared_ptr<AnimatorController> TargetController() {
    auto slide = std::make_shared<AnimationClip>("slide", 1.0f, true);
    slide->AddTrack("", Property::LocalPosition, {{0, {0, 0, 0}}, {1, {10, 0, 0}}});
    auto turn = std::make_shared<AnimationClip>("turn", 1.0f, false);
    turn->AddTrack("Ring", Property::LocalEulerAngles, {{0, {0, 0, 0}}, {1, {0, 0, 90}}});
    turn->AddTrack("Ring/Pole", Property::LocalScale, {{0, {1, 1, 1}}, {1, {1, 3, 1}}});
    auto controller = std::make_shared<AnimatorController>("target");
    controller->AddState("target_1", slide).AddState("target_2", turn);
    return controller;
}

class AnimatorTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        BuildScene([&](Scene& s) {
            GameObject& target = s.CreateGameObject("Target");
            GameObject& ringObject = s.CreateGameObject("Ring");
            ringObject.transform().SetParent(&target.transform(), false);
            s.CreateGameObject("Pole").transform().SetParent(&ringObject.transform(), false);
            animator = &target.AddComponent<Animator>();
            animator->runtimeAnimatorController = TargetController();
        });
        root = &animator->transform();
        ring = root->Find("Ring");
        pole = root->Find("Ring/Pole");
    }
    // Frames of a tenth of a second. A state is shown at its start in the first frame after it was entered.
    void Tenths(int n) { StepFrames(n, 0.1f); }
    float x() const { return root->localPosition().x; }

    Animator* animator = nullptr;
    Transform *root = nullptr, *ring = nullptr, *pole = nullptr;
};

TEST_F(AnimatorTest, StatesSwitchByNameAndDriveTheirChildren) {
    EXPECT_EQ(animator->currentStateName(), "target_1") << "the first state is the default";
    Tenths(6);
    EXPECT_NEAR(x(), 5.0f, 1e-4f);

    animator->Play("target_2");
    Tenths(6);
    EXPECT_NEAR(ring->localEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_NEAR(pole->localScale().y, 2.0f, 1e-4f);
    EXPECT_NEAR(x(), 5.0f, 1e-4f) << "what the state does not animate stays where it was";

    animator->Play("target_2");  // already playing: it carries on
    Tenths(10);
    EXPECT_NEAR(ring->localEulerAngles().z, 90.0f, 1e-3f) << "a clip that does not loop holds its last frame";
    EXPECT_NEAR(animator->normalizedTime(), 1.5f, 1e-4f);

    animator->Play("target_1", 0, 0.25f);  // jump into a state
    Tenths(1);
    EXPECT_NEAR(x(), 2.5f, 1e-4f);
}

TEST_F(AnimatorTest, SpeedAndTimeScaleSetThePaceAndLoopsWrap) {
    animator->speed = 0.1f;  // as the modes slow their targets
    Tenths(11);
    EXPECT_NEAR(x(), 1.0f, 1e-4f);

    Time::SetTimeScale(0);
    Tenths(20);
    EXPECT_NEAR(x(), 1.0f, 1e-4f) << "game time stopped, the animation holds";
    Time::SetTimeScale(1);

    animator->speed = 1.0f;
    Tenths(14);  // 0.1 + 1.4 = 1.5 s into a 1 s looping clip
    EXPECT_NEAR(x(), 5.0f, 1e-3f);
    EXPECT_NEAR(animator->normalizedTime(), 1.5f, 1e-4f);

    animator->SetEnabled(false);
    Tenths(3);
    EXPECT_NEAR(x(), 5.0f, 1e-3f) << "a disabled animator writes nothing";
}

TEST_F(AnimatorTest, ASwappedControllerStartsInItsDefaultState) {
    animator->Play("target_2");
    Tenths(3);
    auto bob = std::make_shared<AnimationClip>("bob", 1.0f, true);
    bob->AddTrack("", Property::LocalPosition, {{0, {0, 7, 0}}, {1, {0, 8, 0}}});
    auto other = std::make_shared<AnimatorController>("bow");
    other->AddState("Bow_Anim", nullptr).AddState("Bow_Idle", bob);
    other->defaultState = "Bow_Idle";

    animator->runtimeAnimatorController = other;
    EXPECT_EQ(animator->currentStateName(), "Bow_Idle");
    Tenths(1);
    EXPECT_NEAR(root->localPosition().y, 7.0f, 1e-4f);
    animator->Play("target_1");
    EXPECT_EQ(animator->currentStateName(), "Bow_Idle") << "the old controller's states are gone";
}

TEST_F(AnimatorTest, AnUnknownStateWarnsOnceAndKeepsTheCurrentOne) {
    Tenths(3);
    ClearLog();
    animator->Play("target_9");
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("target_9"), std::string::npos);
    EXPECT_EQ(animator->currentStateName(), "target_1");
    Tenths(3);
    EXPECT_NEAR(x(), 5.0f, 1e-4f) << "the current state plays on undisturbed";

    Destroy(ring->gameObject());  // the clip of target_2 now animates children that are gone
    Tenths(1);
    ClearLog();
    animator->Play("target_2");
    Tenths(5);
    EXPECT_EQ(logLines().size(), 1u) << "a missing child is reported once, not every frame";
}

}  // namespace
}  // namespace yc
