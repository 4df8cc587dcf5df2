/*
 * Describes the box as an unscaled local shape, copied afresh each call.
 */
#include "engine/physics/BoxCollider.h"

namespace yc {

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

}  // namespace yc
