#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace yc {

namespace {
constexpr float kPrewarmStepSeconds = 1.0f / 30.0f;
// A fast emitter (an arrow covers half a metre a frame) is stepped in parts no longer than this, so its
// particles are born along the path instead of in clumps at each frame's position.
constexpr float kMaxSpawnSpacingMetres = 0.12f;
constexpr int kMaxSubsteps = 8;
}  // namespace

void ParticleEmitter::Prepare() {
    if (!system_) system_.emplace(settings, seed);
}

void ParticleEmitter::Awake() {
    Prepare();
    lastOrigin_ = transform().position();
    for (float t = 0; t < prewarmSeconds; t += kPrewarmStepSeconds)
        Step(std::min(kPrewarmStepSeconds, prewarmSeconds - t));
}

void ParticleEmitter::OnEnable() {
    if (!system_) return;
    // A pooled arrow's trail must not start with the particles of its last flight; the first enabling
    // keeps what the prewarm made.
    if (clearOnEnable && wasEnabled_) system_->Clear();
    wasEnabled_ = true;
    distanceDebt_ = 0;
    lastOrigin_ = transform().position();
}

void ParticleEmitter::LateUpdate() { Step(Time::deltaTime()); }

void ParticleEmitter::Step(float deltaSeconds) {
    const Vector3 origin = transform().position();
    const float travelled = glm::length(origin - lastOrigin_);
    const int parts = std::clamp(static_cast<int>(std::ceil(travelled / kMaxSpawnSpacingMetres)), 1, kMaxSubsteps);
    const float frame = std::max(deltaSeconds, 0.0f);
    const float dt = frame / static_cast<float>(parts);
    const float owedPerPart = emitting ? travelled * emitPerMetre / static_cast<float>(parts) : 0.0f;
    // The particles alive are moved once for the whole frame; those born along the way start with the age
    // they reach by the frame's end.
    system_->Advance(frame);
    for (int i = 1; i <= parts; ++i) {
        system_->SetOrigin(glm::mix(lastOrigin_, origin, static_cast<float>(i) / static_cast<float>(parts)));
        const int byRate = emitting ? system_->TakeOwed(dt) : 0;
        distanceDebt_ += owedPerPart;
        const int byDistance = static_cast<int>(distanceDebt_);
        distanceDebt_ -= static_cast<float>(byDistance);
        const float age = dt * static_cast<float>(parts - i);
        system_->EmitAged(byRate, age);
        system_->EmitAged(byDistance, age);
    }
    lastOrigin_ = origin;
}

ParticleEmitterSettings& ParticleEmitter::Settings() { return system_ ? system_->Settings() : settings; }

std::span<const Particle> ParticleEmitter::Particles() const {
    return system_ ? system_->Particles() : std::span<const Particle>{};
}

void ParticleEmitter::Emit(int count) {
    if (!system_) return;
    system_->SetOrigin(transform().position());
    system_->Emit(count);
}

void ParticleEmitter::Clear() {
    if (system_) system_->Clear();
}

}  // namespace yc
