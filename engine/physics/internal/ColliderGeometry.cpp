/*
 * Measures a collider as sizes for a Bullet shape, using absolute values and a small floor so that
 * no size in use is zero or negative.
 */
#include "engine/physics/internal/ColliderGeometry.h"

#include <algorithm>

namespace yc {

namespace {

// Shapes thinner than this would leave Bullet's collision margin nothing to stand in.
constexpr float kMinExtent = 1e-4f;

// Axis 2 wraps round to 0 and 1: a capsule along z under scale (2, 3, 5) takes 3 for its radius
// and 5 for its length.
float MaxOfOtherTwo(const Vector3& v, int axis) { return std::max(v[(axis + 1) % 3], v[(axis + 2) % 3]); }

}  // namespace

ColliderGeometry ColliderGeometry::Of(const Collider& collider, const Vector3& lossyScale) {
    const ColliderShape shape = collider.shape();
    const Vector3 scale = glm::abs(lossyScale);
    ColliderGeometry geometry;
    geometry.kind = shape.kind;
    geometry.isTrigger = collider.isTrigger;
    geometry.direction = std::clamp(shape.direction, 0, 2);
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            geometry.halfExtents = glm::max(glm::abs(shape.size) * scale * 0.5f, Vector3(kMinExtent));
            break;
        case ColliderShape::Kind::Sphere:
            // A sphere cannot stretch, so the largest axis scale sets it: radius 0.5 under (1, 2,
            // 3) becomes 1.5.
            geometry.halfExtents.x =
                std::max(std::abs(shape.radius) * std::max({scale.x, scale.y, scale.z}), kMinExtent);
            break;
        case ColliderShape::Kind::Capsule:
        case ColliderShape::Kind::Cylinder: {
            const float radius =
                std::max(std::abs(shape.radius) * MaxOfOtherTwo(scale, geometry.direction), kMinExtent);
            float half = std::max(std::abs(shape.height) * scale[geometry.direction] * 0.5f, kMinExtent);
            // A capsule is never shorter than its two caps.
            if (shape.kind == ColliderShape::Kind::Capsule) half = std::max(half, radius);
            // The unused third component is a fixed zero, so it cannot make equal shapes compare
            // as different.
            geometry.halfExtents = Vector3(radius, half, 0.0f);
            break;
        }
    }
    return geometry;
}

}  // namespace yc
