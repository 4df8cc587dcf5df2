#pragma once
// The six planes of a camera's view volume, for skipping meshes that cannot be seen.
#include <array>

#include "engine/core/Math.h"

namespace yc {

class Frustum {
public:
    // From a world-to-GL-clip matrix (see Lens.h).
    static Frustum FromViewProjection(const Matrix4& viewProjection);
    // False only when the sphere lies wholly outside some plane; a sphere near a corner may pass.
    bool IntersectsSphere(const Vector3& centre, float radius) const;

private:
    std::array<Vector4, 6> planes_{};  // normal xyz pointing inwards, w the offset; normalised
};

}  // namespace yc
