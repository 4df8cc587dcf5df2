/*
 * Starts coroutines on a small behaviour, steps frames and checks when they resume and when they
 * are ended. Waiter records how far its routine got and at what time, so a test can tell a routine
 * that still waits from one that finished. Waits are measured in game time or in real time, and
 * the time scale tells them apart.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"

namespace yc {
namespace {

class Waiter : public Behaviour {
public:
    int stage = 0;
    // Stays at -1 until a wait is over. Each routine stores the clock it waited on.
    double resumedAt = -1;
    Coroutine GameWait(float s) {
        stage = 1;
        co_await WaitForSeconds(s);
        stage = 2;
        resumedAt = Time::time();
    }
    Coroutine RealWait(float s) {
        stage = 1;
        co_await WaitForSecondsRealtime(s);
        stage = 2;
        resumedAt = Time::unscaledTime();
    }
};

class CoroutineTest : public test::EngineFixture {
protected:
    Waiter& Make() {
        Waiter* w = nullptr;
        BuildScene([&](Scene& s) { w = &s.CreateGameObject("w").AddComponent<Waiter>(); });
        return *w;
    }
};

TEST_F(CoroutineTest, RunsAtOnceToTheFirstWait) {
    Waiter& w = Make();
    w.StartCoroutine(w.GameWait(1));
    EXPECT_EQ(w.stage, 1);
}

TEST_F(CoroutineTest, GameTimeWaitStretchesWithTimeScaleAndHoldsAtZero) {
    Waiter& w = Make();
    Time::SetTimeScale(0.5f);
    w.StartCoroutine(w.GameWait(1));
    StepFrames(100);  // 1.67 s real, 0.83 s game
    EXPECT_EQ(w.stage, 1);
    Time::SetTimeScale(0);
    StepFrames(600);
    EXPECT_EQ(w.stage, 1);
    Time::SetTimeScale(0.5f);
    // Adds 0.25 s of game time to the 0.83 s before the stop, which passes the 1 s mark.
    StepFrames(30);
    EXPECT_EQ(w.stage, 2);
    EXPECT_NEAR(w.resumedAt, 1.0, 1.0 / 60);
}

TEST_F(CoroutineTest, RealTimeWaitIgnoresTimeScale) {
    Waiter& w = Make();
    Time::SetTimeScale(0);
    w.StartCoroutine(w.RealWait(0.2f));
    // 13 frames are about 0.217 s, just over the wait.
    StepFrames(13);
    EXPECT_EQ(w.stage, 2);
    EXPECT_NEAR(w.resumedAt, 0.2, 1.0 / 60);
}

TEST_F(CoroutineTest, DeactivatingOrStoppingEndsTheRoutine) {
    Waiter& w = Make();
    w.StartCoroutine(w.GameWait(0.1f));
    // Activating again does not revive the routine: it would otherwise reach stage 2 within the 30
    // frames.
    w.gameObject().SetActive(false);
    w.gameObject().SetActive(true);
    StepFrames(30);
    EXPECT_EQ(w.stage, 1);
    CoroutineHandle h = w.StartCoroutine(w.GameWait(0.1f));
    w.StopCoroutine(h);
    StepFrames(30);
    EXPECT_EQ(w.stage, 1);
    EXPECT_EQ(World::Get().runningCoroutines(), 0u);
}

TEST_F(CoroutineTest, DestroyingTheOwnerFreesTheRoutine) {
    Waiter& w = Make();
    w.StartCoroutine(w.GameWait(5));
    Destroy(w.gameObject());
    StepFrames(2);
    EXPECT_EQ(World::Get().runningCoroutines(), 0u);
}

}  // namespace
}  // namespace yc
