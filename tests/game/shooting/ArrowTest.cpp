// How a flight ends: one hit with the ring's score, or one failure.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/GameManager.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/DummyArrowParent.h"
#include "game/shooting/Shooter.h"
#include "tests/support/PlaySceneFixture.h"

namespace yc {
namespace {

// Shoots arrows in the play scene and checks how each flight is settled: what events recorded,
// what the arrow ends up attached to and when its object is switched off. Four of the six tests
// take a drag from AimAt, pass it to ShootDrag and step frames until a hit or failure is counted;
// the last calls the outcome methods directly. arrow() looks up the shooter's current arrow on
// every call, so it needs a nocked arrow and follows a change to another one.
class ArrowTest : public test::PlaySceneFixture {
protected:
    Arrow& arrow() { return *Shooter::shooterr->currentArrow->GetComponent<Arrow>(); }
    int Dummies() {
        int n = 0;
        for (const auto& o : World::Get().activeScene().objects()) n += o->GetComponent<DummyArrowParent>() ? 1 : 0;
        return n;
    }
};

TEST_F(ArrowTest, RingHitsRaiseOnHitOnceWithTheRingScore) {
    for (int ring : {10, 7, 3}) {
        SCOPED_TRACE(ring);
        const Vector2 drag = AimAt(RingHeight(ring));
        ShootDrag(drag);
        ASSERT_TRUE(RunUntilOutcome());
        StepFrames(20);  // further contacts must not raise anything more
        EXPECT_EQ(events.hits, 1);
        EXPECT_EQ(events.fails, 0);
        // Fatal, because the next check reads scores[0].
        ASSERT_EQ(events.scores.size(), 1u);
        EXPECT_EQ(events.scores[0], ring);
        EXPECT_EQ(arrow().transform().parent(), parts.targetRig ? &parts.targetRig->transform() : nullptr)
            << "a hit arrow rides with the target assembly";
    }
}

TEST_F(ArrowTest, APoleOrTheGroundFailsAtOnceAndOnlyThePoleHoldsTheArrow) {
    // Low enough to strike the pole under the target, lower still to land short on the ground.
    const struct {
        float offset;
        bool onPole;
    } cases[] = {{-2.6f, true}, {-5.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        const Vector2 drag = AimAt(c.offset);
        ShootDrag(drag);
        // Counts the steps taken: the outcome is tested before the increment, so a decided flight
        // adds nothing more. An undecided one gives up after 600 steps and fails the assertion on
        // fails.
        int frames = 0;
        while (events.hits + events.fails == 0 && frames++ < 600) StepFrames(1);
        ASSERT_EQ(events.fails, 1);
        EXPECT_EQ(events.hits, 0);
        // Decided at the contact, not later when the arrow has come to rest.
        EXPECT_LT(frames, 200);
        EXPECT_TRUE(arrow().thisRigidbody->isKinematic()) << "the arrow stops where it struck";
        EXPECT_FALSE(arrow().transform().Find("Particle")->gameObject().activeSelf()) << "the trail ends";
        // Without a targetRig this is null, and the pole case then expects no parent, just like
        // the ground case.
        const Transform* rig = parts.targetRig ? &parts.targetRig->transform() : nullptr;
        if (c.onPole)
            EXPECT_EQ(arrow().transform().parent(), rig) << "an arrow in the pole rides with the target assembly";
        else
            EXPECT_EQ(arrow().transform().parent(), nullptr) << "an arrow in the ground stays where it fell";
    }
}

TEST_F(ArrowTest, DeadZoneFailsWithoutStoppingTheArrow) {
    LoadPlayScene();
    StartPlayAndNock();
    UseThirdPersonView();
    ShootDrag({0.2f, -0.2f});  // far over the target
    ASSERT_TRUE(RunUntilOutcome(900));
    EXPECT_EQ(events.fails, 1);
    EXPECT_FALSE(arrow().thisRigidbody->isKinematic()) << "the arrow keeps falling";
}

TEST_F(ArrowTest, StayingArrowsLeaveOneDummyInTheTarget) {
    for (bool stay : {false, true}) {
        SCOPED_TRACE(stay);
        GameManager::Instance().isArrowStay = stay;
        const Vector2 drag = AimAt(RingHeight(9));
        ShootDrag(drag);
        ASSERT_TRUE(RunUntilOutcome());
        StepFrames(2);
        EXPECT_EQ(Dummies(), stay ? 1 : 0);
    }
}

TEST_F(ArrowTest, FinishedArrowLeavesAfterItsLifeTimeButNotWhilePaused) {
    const Vector2 drag = AimAt(RingHeight(10));
    ShootDrag(drag);
    ASSERT_TRUE(RunUntilOutcome());
    // Holds on to this arrow's object, so the later checks do not depend on which arrow is
    // current.
    GameObject& object = arrow().gameObject();
    Time::SetTimeScale(0);
    StepFrames(120);
    EXPECT_TRUE(object.activeSelf()) << "a paused game keeps the arrow";
    Time::SetTimeScale(1);
    // At 1/60 s a frame, 55 frames are about 0.92 s and the 10 after them make 1.08 s, so the life
    // time must run out between the two. The 120 paused frames, 2 s of real time, must not count.
    StepFrames(55);
    EXPECT_TRUE(object.activeSelf());
    StepFrames(10);
    EXPECT_FALSE(object.activeSelf());
}

TEST_F(ArrowTest, OutcomeIsDecidedOnce) {
    LoadPlayScene();
    StartPlayAndNock();
    // The first call wins: a later hit getting through would make the scores {5, 7}, and the
    // failure would raise fails to 1.
    arrow().SetHited(5);
    arrow().SetFailed();
    arrow().SetHited(7);
    EXPECT_EQ(events.hits, 1);
    EXPECT_EQ(events.fails, 0);
    EXPECT_EQ(events.scores, std::vector<int>{5});
}

}  // namespace
}  // namespace yc
