#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/physics/internal/ColliderGeometry.h"

namespace yc {

Bounds Collider::bounds() const {
    const ColliderGeometry geometry = ColliderGeometry::Of(*this, transform().lossyScale());
    Bounds b;
    // The centre is in the object's scaled space; the geometry's sizes carry the scale already.
    b.center = transform().TransformPoint(shape().center);
    const glm::mat3 turn = glm::mat3_cast(transform().rotation());  // columns: the object's axes in the world
    switch (geometry.kind) {
        case ColliderShape::Kind::Box:
            for (int axis = 0; axis < 3; ++axis) b.extents += glm::abs(turn[axis]) * geometry.halfExtents[axis];
            break;
        case ColliderShape::Kind::Sphere:
            b.extents = Vector3(geometry.halfExtents.x);
            break;
        case ColliderShape::Kind::Capsule: {
            const float radius = geometry.halfExtents.x;
            b.extents = glm::abs(turn[geometry.direction]) * (geometry.halfExtents.y - radius) + Vector3(radius);
            break;
        }
        case ColliderShape::Kind::Cylinder: {
            const float radius = geometry.halfExtents.x;
            const Vector3 along = turn[geometry.direction];
            // The rim, a circle of this radius around `along`, reaches r * sqrt(1 - a_i^2) on axis i.
            for (int i = 0; i < 3; ++i)
                b.extents[i] = std::abs(along[i]) * geometry.halfExtents.y +
                               radius * std::sqrt(std::max(0.0f, 1.0f - along[i] * along[i]));
            break;
        }
    }
    return b;
}

Rigidbody* Collider::attachedRigidbody() const { return BulletWorld::OwningRigidbody(*this); }

void Collider::OnEnable() { PhysicsSystem::UseWorld().AddCollider(*this); }
void Collider::OnDisable() { PhysicsSystem::UseWorld().RemoveCollider(*this); }

}  // namespace yc
