/*
 * Collects what game code asks of a body until the physics world takes it up. Setters store a
 * velocity and mark it dirty, force and torque calls add to pending sums, and these calls also
 * request a wake. While the body is kinematic such requests are dropped, not saved for later.
 * Enabling and disabling add it to and remove it from the physics world.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/internal/BulletWorld.h"

namespace yc {

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the same mode again must not wipe velocity or pending forces.
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    velocity_ = angularVelocity_ = Vector3(0.0f);
    velocityDirty_ = true;
    pendingForce_ = pendingImpulse_ = pendingTorque_ = Vector3(0.0f);
    pendingAngularImpulse_ = pendingAngularAccel_ = pendingAngularVelocity_ = Vector3(0.0f);
    // Stopped in place: nothing has moved it yet. A new dynamic body starts awake.
    sleeping_ = kinematic;
    wakeRequested_ = !kinematic;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (isKinematic_) return;
    velocity_ = velocity;
    velocityDirty_ = true;
    WakeUp();
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (isKinematic_) return;
    angularVelocity_ = angularVelocity;
    velocityDirty_ = true;
    WakeUp();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;  // forces do not move a kinematic body
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            // Scaled by mass so one sum serves both modes: 3 m/s² on 2 kg adds 6 N. The mass is
            // read now, so changing it before the step alters the result.
            pendingForce_ += force * mass;
            break;
        case ForceMode::Impulse:
            pendingImpulse_ += force;
            break;
        case ForceMode::VelocityChange:
            pendingImpulse_ += force * mass;
            break;
    }
    WakeUp();
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    // The rotation is applied at the call; turning the object afterwards does not redirect the
    // force.
    AddForce(transform().rotation() * localForce, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            pendingTorque_ += torque;
            break;
        case ForceMode::Acceleration:
            // Kept apart from torque, since converting between them needs the body's inertia,
            // which this class does not hold.
            pendingAngularAccel_ += torque;
            break;
        case ForceMode::Impulse:
            pendingAngularImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            pendingAngularVelocity_ += torque;
            break;
    }
    WakeUp();
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) {
    AddTorque(transform().rotation() * localTorque, mode);
}

// Without a physics body, as while disabled, it counts as asleep even after WakeUp.
bool Rigidbody::IsSleeping() const { return body_ == nullptr || sleeping_; }

void Rigidbody::WakeUp() {
    sleeping_ = false;
    wakeRequested_ = true;
}

void Rigidbody::OnEnable() { PhysicsSystem::UseWorld().AddRigidbody(*this); }
void Rigidbody::OnDisable() { PhysicsSystem::UseWorld().RemoveRigidbody(*this); }

}  // namespace yc
