#pragma once
// An axis-aligned box in world space, as colliders report their extent.
#include "engine/core/Math.h"

namespace yc {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size on each axis, never negative

    Bounds() = default;
    Bounds(const Vector3& center, const Vector3& size);
    static Bounds FromMinMax(const Vector3& min, const Vector3& max);

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // Points on the faces count as inside.
    bool Contains(const Vector3& point) const;
    // Boxes that only touch count as intersecting.
    bool Intersects(const Bounds& other) const;
    bool operator==(const Bounds&) const = default;
};

}  // namespace yc
