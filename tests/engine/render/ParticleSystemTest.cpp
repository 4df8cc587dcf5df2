/*
 * Drives the particle simulation directly with chosen time steps, without a scene or the engine's
 * clock. One settings preset emits steadily with random spread; the other emits on request without
 * randomness, so its results can be worked out by hand. The tests advance the system with Update,
 * then compare counts, colours, sizes and positions.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"

namespace yc {
namespace {

ParticleEmitterSettings Snow() {
    ParticleEmitterSettings s;
    s.maxParticles = 100;
    s.ratePerSecond = 50;
    // Equal lifetimes make the steady count predictable: 50 a second for 1 s is 50 alive, half of
    // maxParticles, so the cap does not interfere.
    s.minLifetime = s.maxLifetime = 1.0f;
    s.spawnBox = {10, 0, 10};
    s.velocity = {0, -1, 0};
    s.velocityJitter = {0.2f, 0, 0.2f};
    s.startSize = 0.1f;
    s.endSize = 0.0f;
    s.startColor = {1, 1, 1, 1};
    s.endColor = {1, 1, 1, 0};
    return s;
}

// Flakes only when asked, born exactly at the origin, falling under gravity of 2 m/s².
ParticleEmitterSettings OneFlakeAtATime() {
    ParticleEmitterSettings s = Snow();
    s.ratePerSecond = 0;
    s.spawnBox = {0, 0, 0};
    s.velocityJitter = {0, 0, 0};
    s.acceleration = {0, -2, 0};
    return s;
}

TEST(ParticleSystem, EmitsAtItsRateAndRetiresParticlesAtTheEndOfTheirLife) {
    ParticleSystem snow(Snow());
    for (int i = 0; i < 30; ++i) snow.Update(1.0f / 60);  // half a second
    EXPECT_NEAR(snow.AliveCount(), 25, 1);
    for (int i = 0; i < 120; ++i) snow.Update(1.0f / 60);
    EXPECT_NEAR(snow.AliveCount(), 50, 1);  // steady: rate × lifetime
    snow.Settings().ratePerSecond = 0;
    // One step more than the 60 in a lifetime, so rounding in the summed steps cannot keep the
    // last flake alive.
    for (int i = 0; i < 61; ++i) snow.Update(1.0f / 60);
    EXPECT_EQ(snow.AliveCount(), 0);
}

TEST(ParticleSystem, NeverExceedsItsMaximum) {
    ParticleSystem burst(Snow());
    burst.Emit(1000);
    EXPECT_EQ(burst.AliveCount(), 100);
}

TEST(ParticleSystem, ParticlesMoveFadeAndShrinkOverTheirLife) {
    ParticleSystem p(OneFlakeAtATime());
    p.SetOrigin({0, 10, 0});
    p.Emit(1);
    // Half of the 1 s life: alpha goes from 1 to 0.5, size from 0.1 to 0.05, and velocity is -1 -
    // 2 × 0.5 = -2.
    p.Update(0.5f);
    ASSERT_EQ(p.Particles().size(), 1u);
    const Particle& half = p.Particles()[0];
    EXPECT_NEAR(half.color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(half.size, 0.05f, 1e-5f);
    EXPECT_NEAR(half.velocity.y, -2.0f, 1e-5f);
    EXPECT_LT(half.position.y, 10 - 0.5f);  // fell faster than its starting speed alone
}

TEST(ParticleSystem, AParticleBornAfterMinutesOfRainAgesAndFallsLikeTheFirst) {
    ParticleSystem p(OneFlakeAtATime());
    p.SetOrigin({0, 10, 0});
    for (float t = 0; t < 63.9f; t += 1.0f / 60) p.Update(1.0f / 60);  // the clock is about to start over
    p.Emit(1);
    // A quarter of a second, spent across the clock's restart: alpha drops to 0.75 and the height
    // to 9.6875. The 46 steps further down bring the total to 61, just past the flake's life.
    for (int i = 0; i < 15; ++i) p.Update(1.0f / 60);
    ASSERT_EQ(p.Particles().size(), 1u);
    const Particle& quarter = p.Particles()[0];
    EXPECT_NEAR(quarter.color.a, 0.75f, 1e-3f);
    EXPECT_NEAR(quarter.position.y, 10 - 0.25f - 0.0625f, 1e-3f);  // v t + a t² / 2
    for (int i = 0; i < 46; ++i) p.Update(1.0f / 60);
    EXPECT_EQ(p.AliveCount(), 0);
}

TEST(ParticleSystem, TheSameSeedGivesTheSameRun) {
    ParticleSystem a(Snow(), 42), b(Snow(), 42), c(Snow(), 43);
    for (int i = 0; i < 20; ++i) a.Update(0.02f), b.Update(0.02f), c.Update(0.02f);
    ASSERT_EQ(a.Particles().size(), b.Particles().size());
    bool allSame = true, anyDifferent = false;
    for (std::size_t i = 0; i < a.Particles().size(); ++i) {
        allSame &= a.Particles()[i].position == b.Particles()[i].position;
        // The size of c is not asserted, so the index is checked before reading it.
        anyDifferent |= i < c.Particles().size() && a.Particles()[i].position != c.Particles()[i].position;
    }
    EXPECT_TRUE(allSame);
    EXPECT_TRUE(anyDifferent);
}

}  // namespace
}  // namespace yc
