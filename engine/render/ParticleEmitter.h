#pragma once
// CPU particles born at this object's position: an arrow's trail, rain, snow. The simulation runs in game
// time once a frame after every Update (so it pauses with the game, and a trail starts where the arrow
// ended up this frame); the scene renderer only reads the particles. Storage is sized once from
// settings.maxParticles when the emitter wakes, so steady play allocates nothing.
#include <optional>
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

namespace yc {

class ParticleEmitter : public Behaviour {
public:
    // Read when the emitter wakes; change Settings() afterwards (maxParticles is then fixed).
    ParticleEmitterSettings settings;
    std::uint32_t seed = 1;
    // Particles born per metre the emitter moves, on top of settings.ratePerSecond: a trail that thins
    // out as its arrow slows and stops growing once the arrow sticks.
    float emitPerMetre = 0;
    // False stops new particles; those alive live out their time (a trail that ends).
    bool emitting = true;
    // Seconds of simulation run when the emitter wakes, so rain is already falling on the first frame.
    float prewarmSeconds = 0;
    // When enabled again (an arrow taken from the pool) the old particles are dropped.
    bool clearOnEnable = true;

    // How it is drawn.
    bool roundParticles = true;  // soft round dots; false draws plain squares
    BlendMode blend = BlendMode::Alpha;
    float velocityStretch = 0;  // seconds of travel added to each particle's length (rain streaks)
    int sortingOrder = 0;

    ParticleEmitterSettings& Settings();
    std::span<const Particle> Particles() const;
    int AliveCount() const { return system_ ? system_->AliveCount() : 0; }
    void Emit(int count);
    void Clear();
    // Makes the particle storage now, from the settings as they are, instead of when the emitter first
    // wakes: an emitter on an object that starts switched off (a pooled arrow's trail) then allocates
    // nothing in play. Later calls do nothing.
    void Prepare();

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Step(float deltaSeconds);
    std::optional<ParticleSystem> system_;
    Vector3 lastOrigin_{0.0f};
    float distanceDebt_ = 0;  // particles owed for the distance moved
    bool wasEnabled_ = false;
};

}  // namespace yc
