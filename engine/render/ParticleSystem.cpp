/*
 * Simulates particles in closed form: each live entry holds its birth position, birth velocity and
 * two times on a shared clock. Advancing moves only that clock, while emission appends entries
 * stamped relative to it. Reading through Particles rebuilds the drawable list if something marked
 * it stale. An entry counts as dead once its end time is at or before the clock, even while it
 * still sits in storage.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Assert.h"

namespace yc {

namespace {
// Past this the clock and every particle's times are moved back by the same amount: at 64 s a float
// still resolves a few microseconds, so frame steps add up without drifting.
constexpr float kClockRebaseSeconds = 64.0f;
}  // namespace

// A zero state would make xorshift return zero forever, so seed 0 becomes 1.
ParticleSystem::ParticleSystem(const ParticleEmitterSettings& settings, std::uint32_t seed)
    : settings_(settings), state_(seed ? seed : 1) {
    YC_ASSERT(settings.maxParticles >= 0, "max particles must not be negative");
    live_.reserve(settings.maxParticles);
    drawable_.reserve(settings.maxParticles);
}

float ParticleSystem::Random01() {
    // xorshift32: tiny, fast and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) { EmitAged(count, 0.0f); }

void ParticleSystem::EmitAged(int count, float ageSeconds) {
    const ParticleEmitterSettings& s = settings_;
    // Dead entries still take up slots, so they are swept before the limit can turn new particles
    // away.
    if (count > 0 && static_cast<int>(live_.size()) + count > s.maxParticles) RetireDead();
    for (int i = 0; i < count && static_cast<int>(live_.size()) < s.maxParticles; ++i) {
        const Vector3 offset{RandomSigned() * 0.5f * s.spawnBox.x, RandomSigned() * 0.5f * s.spawnBox.y,
                             RandomSigned() * 0.5f * s.spawnBox.z};
        const Vector3 jitter{RandomSigned() * s.velocityJitter.x, RandomSigned() * s.velocityJitter.y,
                             RandomSigned() * s.velocityJitter.z};
        // The floor keeps the end time after the birth time, which RefreshDrawable relies on when
        // it divides by the lifetime.
        const float lifetime = std::max(Mathf::Lerp(s.minLifetime, s.maxLifetime, Random01()), 1e-3f);
        if (ageSeconds >= lifetime) continue;  // the random draws are still made, so runs stay repeatable
        const float born = now_ - ageSeconds;
        live_.push_back({origin_ + offset, s.velocity + jitter, born, born + lifetime});
    }
    drawableStale_ = true;
}

void ParticleSystem::Update(float deltaSeconds) {
    Advance(deltaSeconds);
    Emit(TakeOwed(deltaSeconds));
}

void ParticleSystem::Advance(float deltaSeconds) {
    YC_ASSERT(deltaSeconds >= 0, "particles cannot run backwards");
    if (deltaSeconds <= 0) return;
    now_ += deltaSeconds;
    if (now_ > kClockRebaseSeconds) {
        RetireDead();
        // Shifting both times keeps every age: with the clock at 64.5, born 64 and dies 65 become
        // -0.5 and 0.5, still half a second old at clock 0.
        for (Live& p : live_) {
            p.born -= now_;
            p.dies -= now_;
        }
        now_ = 0;
    }
    drawableStale_ = true;
}

void ParticleSystem::RetireDead() {
    const float now = now_;
    std::erase_if(live_, [now](const Live& p) { return p.dies <= now; });
}

int ParticleSystem::AliveCount() const {
    const float now = now_;
    return static_cast<int>(std::count_if(live_.begin(), live_.end(), [now](const Live& p) { return p.dies > now; }));
}

// Carries the fraction over between calls: at 10 per second, 0.25 s owes 2.5, so 2 are born and
// 0.5 stays; the next 0.25 s gives 3.
int ParticleSystem::TakeOwed(float deltaSeconds) {
    emitDebt_ += settings_.ratePerSecond * deltaSeconds;
    const int born = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(born);
    return born;
}

void ParticleSystem::Clear() {
    live_.clear();
    drawable_.clear();
    // Both lists are empty and therefore agree, so no rebuild is needed.
    drawableStale_ = false;
    emitDebt_ = 0;
    now_ = 0;
}

std::span<const Particle> ParticleSystem::Particles() const {
    if (drawableStale_) RefreshDrawable();
    return drawable_;
}

void ParticleSystem::RefreshDrawable() const {
    const ParticleEmitterSettings& s = settings_;
    const Vector3 a = s.acceleration;
    drawable_.resize(live_.size());
    std::size_t drawn = 0;
    for (const Live& p : live_) {
        if (p.dies <= now_) continue;
        const float age = now_ - p.born;
        const float t = Mathf::Clamp01(age / (p.dies - p.born));
        const Color c{Mathf::Lerp(s.startColor.r, s.endColor.r, t), Mathf::Lerp(s.startColor.g, s.endColor.g, t),
                      Mathf::Lerp(s.startColor.b, s.endColor.b, t), Mathf::Lerp(s.startColor.a, s.endColor.a, t)};
        // Constant acceleration gives the place directly: on one axis, velocity 2, acceleration
        // -10 and age 0.5 give an offset of -0.25 and a velocity of -3.
        drawable_[drawn++] = {p.position + (p.velocity + 0.5f * a * age) * age, p.velocity + a * age,
                              Mathf::Lerp(s.startSize, s.endSize, t), c};
    }
    drawable_.resize(drawn);
    drawableStale_ = false;
}

}  // namespace yc
