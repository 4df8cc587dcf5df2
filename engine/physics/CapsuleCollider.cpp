/*
 * Describes the capsule in local space from its current fields; the box-only size keeps its
 * default.
 */
#include "engine/physics/CapsuleCollider.h"

namespace yc {

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

}  // namespace yc
