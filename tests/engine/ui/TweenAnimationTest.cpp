// Tweens placed by scenes and switched by enabling them.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/TweenAnimation.h"
#include "tests/engine/ui/UIFixture.h"

namespace yc {
namespace {

// Steps tweens in frames of 0.25 s and reads the scale, anchored position or colour they write.
// With legs of one second each frame moves a tween by a quarter, so expected values can be worked
// out by counting frames. The tests cover when a tween starts, how it repeats, and what it leaves
// behind when switched off.
class TweenAnimationTest : public test::UIFixture {
protected:
    // Frames of a quarter second, a quarter of a leg each.
    void Quarters(int n) { StepFrames(n, 0.25f); }
};

TEST_F(TweenAnimationTest, APulseSwingsBackAndForthAndRestartsWhenEnabledAgain) {
    TweenAnimation* pulse = nullptr;
    BuildUI([&](Scene&, GameObject& canvas) {
        GameObject& go = MakeRect(canvas, "UseBow1", 100, 100, 200, 80);
        go.transform().SetLocalScale({3, 3, 1});  // its scale before the pulse starts
        pulse = &go.AddComponent<TweenAnimation>();
        pulse->kind = TweenAnimation::Kind::Scale;
        pulse->fromScale = {1, 1, 1};
        pulse->toScale = {2, 2, 1};
        pulse->duration = 1.0f;
        pulse->loop = TweenAnimation::LoopMode::PingPong;
    });
    Transform& t = pulse->transform();
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f) << "playing on enable starts at the start value";
    Quarters(1);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.25f);
    // Four quarters in all complete the first leg at 2; the two after that go half-way back, to
    // 1.5.
    Quarters(3);
    EXPECT_FLOAT_EQ(t.localScale().x, 2.0f);
    Quarters(2);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.5f) << "and swings back";

    Time::SetTimeScale(0);
    // These frames still run, but with a time scale of 0 they add nothing to the tween's progress.
    Quarters(3);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.5f) << "game time stopped, the pulse holds";
    // The time scale is global, so it must be back at 1 before the restarted pulse is measured
    // below.
    Time::SetTimeScale(1);

    pulse->SetEnabled(false);
    EXPECT_FALSE(pulse->isPlaying());
    EXPECT_FLOAT_EQ(t.localScale().x, 3.0f) << "switched off, the scale it had comes back";
    Quarters(2);
    EXPECT_FLOAT_EQ(t.localScale().x, 3.0f);

    pulse->SetEnabled(true);
    // Had the old run been carried on from 1.5, this frame would not give 1.25, which is one
    // quarter from the start.
    Quarters(1);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.25f) << "enabled again, it starts over";

    pulse->resetOnDisable = false;
    // Disables the tween through its object rather than its own switch, and 1.25 stays instead of
    // the earlier 3.
    pulse->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.25f) << "without reset the last value stays";
}

TEST_F(TweenAnimationTest, APositionTweenMovesTheAnchoredPositionOnceAfterItsDelay) {
    TweenAnimation* slide = nullptr;
    Image* image = nullptr;
    TweenAnimation* fade = nullptr;
    BuildUI([&](Scene&, GameObject& canvas) {
        GameObject& go = MakeRect(canvas, "target_block", 0, 0, 100, 100);
        slide = &go.AddComponent<TweenAnimation>();
        slide->kind = TweenAnimation::Kind::Position;
        slide->fromPosition = {0, 0, 0};
        slide->toPosition = {400, 200, 99};  // z has no meaning on a rect
        slide->duration = 1.0f;
        slide->delay = 0.5f;
        slide->loop = TweenAnimation::LoopMode::Once;
        slide->playOnEnable = false;
        image = &go.AddComponent<Image>();
        fade = &go.AddComponent<TweenAnimation>();
        fade->kind = TweenAnimation::Kind::Color;
        fade->fromColor = {1, 1, 1, 1};
        fade->toColor = {1, 0, 0, 0};
        // No duration is set here, and the checks on green rely on the default leg lasting one
        // second.
        fade->loop = TweenAnimation::LoopMode::Loop;
    });
    RectTransform& rt = *slide->GetComponent<RectTransform>();
    Quarters(2);
    EXPECT_FALSE(slide->isPlaying()) << "not played on enable";
    EXPECT_FLOAT_EQ(image->color.g, 0.5f);

    slide->Play();
    // Uses up exactly the 0.5 s delay, so the next two quarters are the first half of the leg.
    Quarters(2);
    EXPECT_EQ(rt.anchoredPosition, (Vector2{0, 0})) << "still waiting out the delay";
    Quarters(2);
    EXPECT_EQ(rt.anchoredPosition, (Vector2{200, 100}));
    // Half a second finishes the slide and the other half shows that it stays at the end. The fade
    // has now run 2 + 2 + 2 + 4 = 10 quarters.
    Quarters(4);
    EXPECT_EQ(rt.anchoredPosition, (Vector2{400, 200})) << "a single run holds its end";
    EXPECT_FLOAT_EQ(image->color.g, 0.5f) << "two and a half legs in, a looping fade is half-way again";
}

}  // namespace
}  // namespace yc
