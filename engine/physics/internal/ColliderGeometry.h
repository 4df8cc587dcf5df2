#pragma once
// Engine-internal: the measured shape of one collider as the physics world builds it,
// with its object's scale applied. Two equal geometries build the same Bullet shape, so a
// body is rebuilt exactly when one of its geometries changes.
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace yc {

struct ColliderGeometry {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    // Metres. Box: half sizes. Sphere: x = radius. Capsule, cylinder: x = radius,
    // y = half the length end to end.
    Vector3 halfExtents{0.0f};
    int direction = 1;  // 0, 1, 2 = x, y, z; capsules and cylinders only
    bool isTrigger = false;
    // Where the shape sits in the frame of the body that carries it (metres, unscaled).
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Sizes from the collider and the lossy scale of its object; pose left at identity.
    static ColliderGeometry Of(const Collider& collider, const Vector3& lossyScale);
    bool operator==(const ColliderGeometry&) const = default;
};

}  // namespace yc
