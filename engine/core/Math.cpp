#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace yc {

Quaternion Euler(const Vector3& d) {
    const Quaternion qx = glm::angleAxis(d.x * Mathf::Deg2Rad, kRight);
    const Quaternion qy = glm::angleAxis(d.y * Mathf::Deg2Rad, kUp);
    const Quaternion qz = glm::angleAxis(d.z * Mathf::Deg2Rad, kForward);
    return qy * qx * qz;
}

Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }

static float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

Vector3 EulerAngles(const Quaternion& q) {
    // With R = Ry * Rx * Rz: R[1][2] = -sin(x), R[0][2] = sin(y)cos(x), R[2][2] = cos(y)cos(x),
    // R[1][0] = cos(x)sin(z), R[1][1] = cos(x)cos(z) (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };  // glm is column-major
    const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {  // gimbal lock: put all of the turn about the vertical into y
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion to = b;
    if (glm::dot(a, b) < 0) to = -b;
    return glm::normalize(glm::slerp(a, to, Mathf::Clamp01(t)));
}

}  // namespace yc
