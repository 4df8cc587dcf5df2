#pragma once
// The physics world of the process: one Bullet world, stepped once per fixed step after
// FixedUpdate, single-threaded and deterministic. Each step: kinematic bodies and static
// colliders take their transforms' poses, the world advances by exactly the step,
// dynamic bodies write their poses back, then trigger enters are found and sent.
#include <memory>

#include "engine/core/EngineSystem.h"

namespace yc {

class BulletWorld;

class PhysicsSystem final : public EngineSystem {
public:
    // Registers the system with the world; calling it again does nothing. Physics
    // components install it themselves when they first wake.
    static void Install();
    static PhysicsSystem& Get();
    // The engine's side of the system (colliders, bodies, joints): installs it first.
    static BulletWorld& UseWorld();

    void OnPhysicsStep(float stepSeconds) override;
    void OnSceneUnloading(Scene& scene) override;
    void OnWorldReset() override;

    BulletWorld& world() { return *world_; }
    // Collision objects in the simulation, bodies and static colliders alike.
    int objectCount() const;

private:
    PhysicsSystem();
    ~PhysicsSystem() override;
    std::unique_ptr<BulletWorld> world_;
};

}  // namespace yc
