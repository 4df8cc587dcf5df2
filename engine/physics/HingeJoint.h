#pragma once
// Holds this object's Rigidbody to another body (or to the world) so that it can only
// turn about one axis through an anchor point; an optional spring drives the turn
// towards a target angle. The rest pose (angle 0) is the pose both bodies had when the
// joint was made (at the first physics step after it woke, and again whenever one of its
// bodies is replaced: a connected body that goes away leaves it held to the world).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace yc {

class Rigidbody;
struct JointRecord;

struct JointSpring {
    float spring = 0.0f;          // newton metres per radian away from the target
    float damper = 0.0f;          // newton metre seconds per radian of angular speed
    float targetPosition = 0.0f;  // degrees from the rest pose
};

class HingeJoint final : public Behaviour {
public:
    Ref<Rigidbody> connectedBody;    // null: held to the world where it stands
    Vector3 anchor{0.0f};            // metres, in this object's local space
    Vector3 axis{1.0f, 0.0f, 0.0f};  // in this object's local space
    bool useSpring = false;
    JointSpring spring;

    // Degrees this body has turned about the axis relative to the connected body since
    // the joint was made; positive as Transform::Rotate turns about the axis. 0 before
    // the first physics step.
    float angle() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BulletWorld;
    JointRecord* record_ = nullptr;  // owned by the physics world; null while disabled
};

}  // namespace yc
