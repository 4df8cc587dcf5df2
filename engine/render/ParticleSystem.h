#pragma once
// A small CPU particle simulation: particles are born in a box around the emitter, fly with gravity and
// fade from a start to an end size and colour over their life. Enough for an arrow's trail, rain and snow.
// Storage is sized once from maxParticles, so steady play does not allocate; runs are repeatable per seed.
// A particle keeps only where and when it was born: with one acceleration for all, where it is now follows
// from its age, so a frame only ages the clock and retires the dead, and positions are worked out when
// the particles are drawn. The dead are only swept out when room is needed or the particles are read.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Particle.h"

namespace yc {

struct ParticleEmitterSettings {
    int maxParticles = 256;                  // born particles beyond this are dropped
    float ratePerSecond = 0;                 // continuous emission; Emit() adds bursts
    float minLifetime = 1, maxLifetime = 1;  // seconds
    Vector3 spawnBox{0.0f};                  // full size of the box, centred on the emitter, metres
    Vector3 velocity{0.0f};                  // at birth, metres per second
    Vector3 velocityJitter{0.0f};            // each component varies by up to ± this
    Vector3 acceleration{0.0f};              // gravity or wind, metres per second squared, over a whole life
    float startSize = 0.1f, endSize = 0.1f;  // metres
    Color startColor = Color::White(), endColor = Color::White();
};

class ParticleSystem {
public:
    explicit ParticleSystem(const ParticleEmitterSettings& settings, std::uint32_t seed = 1);

    ParticleEmitterSettings& Settings() { return settings_; }
    // Where new particles are born; living ones stay where they are (a trail behind a moving arrow).
    void SetOrigin(const Vector3& origin) { origin_ = origin; }
    void Emit(int count);
    // Emits as if born ageSeconds ago at the origin and flown since: a fast emitter lays a frame's worth of
    // particles along its path at once. Those already past their lifetime are not born. ageSeconds >= 0.
    void EmitAged(int count, float ageSeconds);
    // Ages, moves and retires particles, then emits for the continuous rate. deltaSeconds >= 0.
    void Update(float deltaSeconds);
    // Only ages, moves and retires them.
    void Advance(float deltaSeconds);
    // What the continuous rate owes for deltaSeconds, taken off the rate's account.
    int TakeOwed(float deltaSeconds);
    void Clear();

    int AliveCount() const;
    // The living particles as they are to be drawn; valid until the next Update, Emit or Clear.
    // The drawable copy is rebuilt here, at most once per change, so the substeps of a frame pay for it once.
    std::span<const Particle> Particles() const;

private:
    struct Live {
        Vector3 position, velocity;  // at birth
        float born, dies;            // on the clock, seconds
    };
    float Random01();
    float RandomSigned() { return Random01() * 2.0f - 1.0f; }
    void RefreshDrawable() const;
    void RetireDead();

    ParticleEmitterSettings settings_;
    Vector3 origin_{0.0f};
    std::uint32_t state_;
    float emitDebt_ = 0;  // fractional particles owed by the continuous rate
    float now_ = 0;       // seconds of simulation, brought back near zero now and then to keep float steps fine
    std::vector<Live> live_;
    mutable std::vector<Particle> drawable_;
    mutable bool drawableStale_ = false;
};

}  // namespace yc
