/*
 * Hands over centre and radius as set, without applying any scale.
 */
#include "engine/physics/SphereCollider.h"

namespace yc {

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

}  // namespace yc
