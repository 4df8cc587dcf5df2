/*
 * Enters and leaves the physics world with enabling, and reads its angle through the record that
 * world owns.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/internal/BulletWorld.h"

namespace yc {

float HingeJoint::angle() const { return record_ ? BulletWorld::JointAngleDegrees(*record_) : 0.0f; }

void HingeJoint::OnEnable() { PhysicsSystem::UseWorld().AddJoint(*this); }
void HingeJoint::OnDisable() { PhysicsSystem::UseWorld().RemoveJoint(*this); }

}  // namespace yc
