#pragma once
// Vectors, rotations and colours for the whole game, on glm.
// Coordinates are left-handed with y up: +x right, +y up, +z forward. Angles are degrees.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace yc {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// Inline: particles and tweens call these hundreds of times a frame.
inline float Clamp(float value, float lo, float hi) {
    const float atLeastLo = value < lo ? lo : value;
    return hi < atLeastLo ? hi : atLeastLo;
}
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
// t is clamped to [0, 1].
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
}  // namespace Mathf

// Rotation from Euler degrees, applied Z first, then X, then Y (q = qy * qx * qz).
Quaternion Euler(const Vector3& degrees);
Quaternion Euler(float x, float y, float z);
// Euler degrees of a rotation, each in [0, 360), the inverse of Euler().
Vector3 EulerAngles(const Quaternion& q);
// Shortest-arc spherical interpolation, t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

inline constexpr Vector3 kForward{0, 0, 1};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kRight{1, 0, 0};

}  // namespace yc
