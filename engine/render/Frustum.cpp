#include "engine/render/Frustum.h"

namespace yc {

Frustum Frustum::FromViewProjection(const Matrix4& m) {
    // Gribb and Hartmann: with rows r0..r3 of the matrix, a clip-space point is inside when
    // -w <= x, y, z <= w, i.e. (r3 ± ri) · p >= 0.
    const auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Frustum f;
    f.planes_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (Vector4& p : f.planes_) p /= glm::length(Vector3(p));
    return f;
}

bool Frustum::IntersectsSphere(const Vector3& centre, float radius) const {
    for (const Vector4& p : planes_) {
        if (glm::dot(Vector3(p), centre) + p.w < -radius) return false;
    }
    return true;
}

}  // namespace yc
