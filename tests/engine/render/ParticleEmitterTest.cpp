/*
 * Exercises particle emission by a component living in a scene, where time comes from stepped
 * frames and birth places follow the object's transform. A shared helper builds a scene around one
 * emitter; the tests then change its fields or position, step frames and read back the live
 * particles. Expected counts are rate times lifetime or rate times distance, with 60 frames to the
 * second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEmitter.h"
#include "tests/support/EngineFixture.h"

namespace yc::test {
namespace {

class ParticleEmitterTest : public EngineFixture {
protected:
    // A trail-like emitter: steady rate, no spread, particles that hang where they are born.
    ParticleEmitter& MakeEmitter(float rate, float lifetime, float prewarm = 0) {
        // Carries the component out of the callback. Settings and prewarm time are filled in there
        // too, so they are in place before BuildScene returns; the prewarm test relies on this, as
        // it steps no frame itself.
        ParticleEmitter* made = nullptr;
        BuildScene([&](Scene& scene) {
            GameObject& object = scene.CreateGameObject("Trail");
            ParticleEmitter& e = object.AddComponent<ParticleEmitter>();
            e.settings.maxParticles = 1000;
            e.settings.ratePerSecond = rate;
            e.settings.minLifetime = e.settings.maxLifetime = lifetime;
            e.prewarmSeconds = prewarm;
            made = &e;
        });
        return *made;
    }
};

// At 600 a second, a frame emits about 10 particles. Spread over the frame's 0.5 m they lie about
// 0.05 m apart; born only at the frame's end position they would leave gaps of 0.5 m, well over
// the 0.2 m limit.
TEST_F(ParticleEmitterTest, AFastEmitterLeavesAnEvenTrailAlongItsPath) {
    ParticleEmitter& trail = MakeEmitter(600, 5);
    StepFrame();
    // Half a metre a frame, as an arrow flies.
    for (int frame = 1; frame <= 8; ++frame) {
        trail.transform().SetPosition({0.5f * static_cast<float>(frame), 0, 0});
        StepFrame();
    }
    std::vector<float> xs;
    for (const Particle& p : trail.Particles()) xs.push_back(p.position.x);
    ASSERT_GT(xs.size(), 40u);
    std::sort(xs.begin(), xs.end());
    float widestGap = 0;
    for (std::size_t i = 1; i < xs.size(); ++i) widestGap = std::max(widestGap, xs[i] - xs[i - 1]);
    EXPECT_LT(widestGap, 0.2f) << "particles clump at each frame's position";
    EXPECT_GT(xs.back() - xs.front(), 3.5f);
}

TEST_F(ParticleEmitterTest, ATrailByDistanceGrowsOnlyWhileItsEmitterMoves) {
    ParticleEmitter& trail = MakeEmitter(0, 5);
    trail.emitPerMetre = 20;
    StepFrame();
    for (int frame = 1; frame <= 10; ++frame) {
        trail.transform().SetPosition({0.3f * static_cast<float>(frame), 0, 0});
        StepFrame();
    }
    EXPECT_NEAR(trail.AliveCount(), 60, 1);  // 3 m at 20 a metre
    StepFrames(30);                          // stuck in the target
    EXPECT_NEAR(trail.AliveCount(), 60, 1);
}

TEST_F(ParticleEmitterTest, RunsOnGameTimeSoAPausedGameFreezesIt) {
    ParticleEmitter& trail = MakeEmitter(100, 1);
    StepFrames(10);
    const int alive = trail.AliveCount();
    ASSERT_GT(alive, 0);
    // Alpha stands in for age: it is compared exactly below, so a fade that went on during the
    // pause would show even with an unchanged count.
    const float age = trail.Particles()[0].color.a;
    Time::SetTimeScale(0);
    StepFrames(120);
    EXPECT_EQ(trail.AliveCount(), alive);
    EXPECT_EQ(trail.Particles()[0].color.a, age);
    Time::SetTimeScale(1);
    StepFrames(120);  // two seconds: the first ones are long gone, new ones took their place
    EXPECT_NEAR(trail.AliveCount(), 100, 5);
}

TEST_F(ParticleEmitterTest, StoppingLetsParticlesLiveOutAndReEnablingStartsClean) {
    ParticleEmitter& trail = MakeEmitter(100, 0.5f);
    StepFrames(20);
    ASSERT_GT(trail.AliveCount(), 0);
    trail.emitting = false;
    // A life of 0.5 s is 30 frames. Ten frames after the stop the later births are still alive;
    // after 40, even the last one has expired.
    StepFrames(10);
    EXPECT_GT(trail.AliveCount(), 0) << "stopping must not wipe what is already in the air";
    StepFrames(30);
    EXPECT_EQ(trail.AliveCount(), 0);

    // A pooled arrow: its trail comes back without the particles of its last flight.
    trail.emitting = true;
    StepFrames(20);
    trail.gameObject().SetActive(false);
    trail.gameObject().SetActive(true);
    EXPECT_EQ(trail.AliveCount(), 0);
}

TEST_F(ParticleEmitterTest, PrewarmedWeatherIsAlreadyFallingOnItsFirstFrame) {
    ParticleEmitter& rain = MakeEmitter(200, 1.5f, 1.5f);
    // 200 a second over 1.5 s makes 300, the steady count, since the prewarm is as long as one
    // lifetime.
    EXPECT_NEAR(rain.AliveCount(), 300, 10);
}

}  // namespace
}  // namespace yc::test
