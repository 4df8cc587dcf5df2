#pragma once
// The shape of an object for the physics world. A collider under a Rigidbody (on its
// object, or on a descendant with no Rigidbody of its own) is part of that body; any
// other collider is a static obstacle that follows its transform every physics step.
// A trigger collider pushes nothing: it reports OnTriggerEnter on the first step in
// which it overlaps another collider.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace yc {

class Rigidbody;

// What a collider asks the physics world to build, in its object's local space before
// the object's scale is applied.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Cylinder };
    Kind kind = Kind::Box;
    Vector3 center{0.0f};  // metres, local
    Vector3 size{1.0f};    // metres, boxes only
    float radius = 0.5f;   // metres, sphere, capsule and cylinder
    float height = 2.0f;   // metres end to end (a capsule's includes its caps)
    int direction = 1;     // axis of a capsule or cylinder: 0 = x, 1 = y, 2 = z
};

class Collider : public Behaviour {
public:
    bool isTrigger = false;

    // The world-space box around the shape, with the object's scale and rotation.
    Bounds bounds() const;
    // The Rigidbody this collider belongs to, or null for a static collider.
    // The pointer is valid for the current call only.
    Rigidbody* attachedRigidbody() const;

    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace yc
