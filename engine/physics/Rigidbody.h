#pragma once
// A body the physics world moves. A dynamic body falls, is pushed by forces and
// contacts and writes its world pose into its transform after each physics step; a
// kinematic body follows its transform and pushes others. Its shape is the compound
// of the colliders on its object and on descendants that have no Rigidbody of their own.
//
// Forces, impulses and torques take effect in the next physics step; velocity() reads
// the velocity after the last step, or what SetVelocity set since.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace yc {

enum class ForceMode {
    Force,           // newtons, applied over the next step
    Acceleration,    // metres per second squared over the next step, whatever the mass
    Impulse,         // newton seconds: velocity changes by impulse / mass
    VelocityChange,  // metres per second, whatever the mass
};

enum class CollisionDetectionMode {
    Discrete,    // overlaps are tested at the pose after each step
    Continuous,  // the shape is swept from pose to pose, so a fast body cannot skip a thin collider
};

struct PhysicsBody;

class Rigidbody final : public Behaviour {
public:
    float mass = 1.0f;  // kilograms, above zero
    bool useGravity = true;
    float drag = 0.0f;          // per second: each step the velocity loses drag * step of itself
    float angularDrag = 0.05f;  // per second, the same for the angular velocity
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    bool isKinematic() const { return isKinematic_; }
    // On: the body stays where it is, stops, and follows its transform from now on.
    // Off: it becomes dynamic from its current pose, at rest.
    void SetIsKinematic(bool kinematic);

    // Metres per second, world axes. A kinematic body reports how its transform moved it
    // during the last step; setting it does nothing.
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(const Vector3& velocity);
    // Radians per second about world axes.
    Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vector3& angularVelocity);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // The force in the body's own axes (its transform's rotation).
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    // Newton metres (Force), newton metre seconds (Impulse), radians per second squared
    // (Acceleration) or radians per second (VelocityChange), about world axes.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);

    // A dynamic body sleeps once it has come to rest; a kinematic body counts as asleep
    // when nothing moved it during the last step (so one just made kinematic is asleep).
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BulletWorld;

    PhysicsBody* body_ = nullptr;  // owned by the physics world; null while disabled
    bool isKinematic_ = false;
    bool sleeping_ = false;
    bool wakeRequested_ = false;
    bool velocityDirty_ = false;  // SetVelocity since the last step
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};
    // Waiting for the next step, world axes.
    Vector3 pendingForce_{0.0f};            // newtons
    Vector3 pendingImpulse_{0.0f};          // newton seconds
    Vector3 pendingTorque_{0.0f};           // newton metres
    Vector3 pendingAngularImpulse_{0.0f};   // newton metre seconds
    Vector3 pendingAngularAccel_{0.0f};     // radians per second squared
    Vector3 pendingAngularVelocity_{0.0f};  // radians per second
};

}  // namespace yc
