// The tween component's three channels, stepped with frames of exactly one physics
// step (0.02 s) so each frame advances a channel once.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/shooting/Transformer.h"
#include "tests/support/EngineFixture.h"

namespace yc {
namespace {

constexpr float kStep = 0.02f;

float Eased(float seconds, float duration) { return std::sin(seconds / duration * Mathf::PI / 2); }

// Angle between two rotations in degrees.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
    return 2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))) * Mathf::Rad2Deg;
}

class TransformerTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        BuildScene([this](Scene& s) {
            GameObject& world = s.CreateGameObject("Pop");
            tween = &world.AddComponent<Transformer>();
            GameObject& label = s.CreateGameObject("Label");
            rect = &label.AddComponent<RectTransform>();
            rect->anchoredPosition = {5, -5};
            uiTween = &label.AddComponent<Transformer>();
        });
    }
    void Steps(int n) { StepFrames(n, kStep); }
    // Steps until the scale channel stops (or maxSteps), recording the scale's x after each step.
    std::vector<float> RunScale(int maxSteps) {
        std::vector<float> xs;
        for (int i = 0; i < maxSteps && tween->needScale; ++i) {
            Steps(1);
            xs.push_back(tween->transform().localScale().x);
        }
        return xs;
    }
    // Lengths of the runs of consecutive steps spent exactly at the peak.
    static std::vector<int> PeakRuns(const std::vector<float>& xs, float peak) {
        std::vector<int> runs;
        for (std::size_t i = 0; i < xs.size(); ++i)
            if (xs[i] == peak) {
                if (i == 0 || xs[i - 1] != peak) runs.push_back(0);
                ++runs.back();
            }
        return runs;
    }

    Transformer* tween = nullptr;
    Transformer* uiTween = nullptr;
    RectTransform* rect = nullptr;
};

TEST_F(TransformerTest, MoveWaitsItsDelayThenEasesInWorldOrAnchoredPosition) {
    tween->MoveTo({10, 0, 0}, 0.1f, 0.04f);
    uiTween->MoveTo({105, 45, 999}, 0.1f, 0.04f);
    const Vector3 labelPlace = uiTween->transform().position();
    Steps(2);  // the delay
    EXPECT_EQ(tween->transform().position().x, 0.0f);
    for (int i = 1; i <= 5; ++i) {
        Steps(1);
        const float e = Eased(kStep * static_cast<float>(i), 0.1f);
        EXPECT_NEAR(tween->transform().position().x, 10 * e, 1e-4f) << i;
        EXPECT_NEAR(rect->anchoredPosition.x, 5 + 100 * e, 1e-3f) << i;
        EXPECT_NEAR(rect->anchoredPosition.y, -5 + 50 * e, 1e-3f) << i;
    }
    EXPECT_FALSE(tween->needMove);
    EXPECT_FALSE(uiTween->needMove);
    EXPECT_EQ(tween->transform().position(), Vector3(10, 0, 0));
    EXPECT_EQ(rect->anchoredPosition, Vector2(105, 45));
    // A UI element moves by its anchored position only; the target's z is not used.
    EXPECT_EQ(uiTween->fromPos.z, 0.0f);
    EXPECT_EQ(uiTween->transform().position(), labelPlace);

    // A new move restarts from where the object is now.
    tween->MoveTo({0, 0, 0}, 0.1f, 0);
    Steps(2);
    tween->MoveTo({0, 20, 0}, 0.1f, 0);
    const Vector3 restartedFrom = tween->transform().position();
    Steps(5);
    EXPECT_EQ(tween->fromPos, restartedFrom);
    EXPECT_EQ(tween->transform().position(), Vector3(0, 20, 0));
}

TEST_F(TransformerTest, RotateAddIsRefusedWhileTurningAndTurnsOnFromTheNewOrientation) {
    tween->RotateAdd({0, 0, 180}, 0.1f, 0);
    Steps(2);
    tween->RotateAdd({0, 0, 90}, 0.1f, 0);  // refused: the first turn still runs
    Steps(3);
    EXPECT_FALSE(tween->needRotate);
    EXPECT_NEAR(AngleBetween(tween->transform().rotation(), Euler(0, 0, 180)), 0.0f, 0.05f);

    tween->RotateAdd({0, 0, 90}, 0.1f, 0);
    Steps(1);
    EXPECT_NEAR(AngleBetween(tween->transform().rotation(), Euler(0, 0, 180)), 90 * Eased(kStep, 0.1f), 0.05f);
    Steps(4);
    EXPECT_NEAR(AngleBetween(tween->transform().rotation(), Euler(0, 0, 270)), 0.0f, 0.05f);
}

TEST_F(TransformerTest, ScalePunchPulsesItsCountHoldingEachPeakAndStopsAtRest) {
    struct Case {
        int count;
        float freezeSeconds;
        int peakSteps;  // steps shown at the peak: the arrival plus the hold
    } cases[] = {{1, 0, 1}, {1, 0.04f, 3}, {2, 0.04f, 3}, {3, 0.02f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << ", hold " << c.freezeSeconds);
        tween->transform().SetLocalScale({1, 1, 1});
        tween->ScalePunch({2, 2, 2}, 0.05f, c.count, c.freezeSeconds, 0);
        const std::vector<float> xs = RunScale(500);
        ASSERT_FALSE(tween->needScale);
        EXPECT_EQ(PeakRuns(xs, 2.0f), std::vector<int>(static_cast<std::size_t>(c.count), c.peakSteps));
        EXPECT_EQ(tween->s_currentCount, c.count);
        EXPECT_EQ(tween->transform().localScale(), Vector3(1, 1, 1));
        // Each leg is twice `time`: five steps up from rest to the peak.
        EXPECT_NEAR(xs[0], 1 + Eased(kStep, 0.1f), 1e-5f);
        EXPECT_EQ(xs[4], 2.0f);
        for (float x : xs) {
            EXPECT_GE(x, 1.0f);
            EXPECT_LE(x, 2.0f);
        }
    }
}

TEST_F(TransformerTest, EndlessPunchPulsesUntilAnotherScaleCallReplacesIt) {
    tween->ScalePunch({2, 2, 2}, 0.05f, -1, 0.02f, 0);
    Steps(200);
    EXPECT_TRUE(tween->needScale);
    EXPECT_GE(tween->s_currentCount, 10);

    tween->ScaleTo({3, 3, 3}, 0.1f, false, 0);
    const std::vector<float> xs = RunScale(500);
    EXPECT_FALSE(tween->needScale);
    EXPECT_EQ(tween->transform().localScale(), Vector3(3, 3, 3));
    // The hold of the last punch still applies at the new peak (ScaleTo keeps it).
    EXPECT_EQ(PeakRuns(xs, 3.0f), std::vector<int>{2});
}

TEST_F(TransformerTest, ScaleToStopsAtItsTargetOrSwingsWithPingPong) {
    tween->ScaleTo({2, 2, 2}, 0.1f, false, 0);
    Steps(5);
    EXPECT_FALSE(tween->needScale);
    EXPECT_EQ(tween->transform().localScale(), Vector3(2, 2, 2));

    tween->ScaleTo({4, 4, 4}, 0.1f, true, 0);
    const std::vector<float> xs = RunScale(200);
    EXPECT_TRUE(tween->needScale);
    // Back and forth between the two scales, a swing each way about every ten steps.
    EXPECT_GE(PeakRuns(xs, 4.0f).size(), 15u);
    EXPECT_GE(PeakRuns(xs, 2.0f).size(), 15u);
}

TEST_F(TransformerTest, DelaysAndLegsRunInGameTimeSoTheyStretchWithTimeScaleAndHoldAtZero) {
    const auto framesToFinish = [&](float scale) {
        tween->transform().SetPosition({0, 0, 0});
        Time::SetTimeScale(scale);
        tween->MoveTo({1, 0, 0}, 0.2f, 0.04f);
        int frames = 0;
        while (tween->needMove && frames < 1000) {
            Steps(1);
            ++frames;
        }
        return frames;
    };
    const int atOne = framesToFinish(1);
    EXPECT_EQ(atOne, 12);             // two steps of delay, ten of the leg
    EXPECT_EQ(framesToFinish(2), 6);  // two physics steps a frame

    Time::SetTimeScale(0);
    tween->MoveTo({0, 0, 0}, 0.2f, 0.04f);
    Steps(100);
    EXPECT_EQ(tween->p_delay_timer, 0.0f);
    EXPECT_EQ(tween->transform().position().x, 1.0f);
    Time::SetTimeScale(1);
    Steps(12);
    EXPECT_FALSE(tween->needMove);
    EXPECT_EQ(tween->transform().position().x, 0.0f);
}

}  // namespace
}  // namespace yc
