#include "engine/physics/PhysicsSystem.h"

#include "engine/core/World.h"
#include "engine/physics/internal/BulletWorld.h"

namespace yc {

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<BulletWorld>()) {}
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Get() {
    static PhysicsSystem system;
    return system;
}

void PhysicsSystem::Install() { World::Get().RegisterSystem(&Get()); }

BulletWorld& PhysicsSystem::UseWorld() {
    Install();
    return Get().world();
}

void PhysicsSystem::OnPhysicsStep(float stepSeconds) { world_->Step(stepSeconds); }

// Unloading a scene disables its components, which takes their bodies out at the next
// sync; nothing here points into the scene.
void PhysicsSystem::OnSceneUnloading(Scene&) {}

void PhysicsSystem::OnWorldReset() { world_->Reset(); }

int PhysicsSystem::objectCount() const { return world_->objectCount(); }

}  // namespace yc
