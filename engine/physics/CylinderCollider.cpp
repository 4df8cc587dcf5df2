/*
 * Describes the cylinder by radius, full height and axis, copied unscaled from the current fields.
 */
#include "engine/physics/CylinderCollider.h"

namespace yc {

ColliderShape CylinderCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Cylinder;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

}  // namespace yc
