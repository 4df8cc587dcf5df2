#include "game/assets/MeshKit.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace yc {

Matrix4 MeshKit::Pose(const Vector3& position, const Vector3& eulerDegrees, const Vector3& scale) {
    return glm::scale(glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(Euler(eulerDegrees)), scale);
}

Color MeshKit::Shade(Color c, float factor) {
    return {Mathf::Clamp01(c.r * factor), Mathf::Clamp01(c.g * factor), Mathf::Clamp01(c.b * factor), c.a};
}

Color MeshKit::Mix(Color a, Color b, float t) {
    return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t), Mathf::Lerp(a.a, b.a, t)};
}

float MeshKit::Scatter::Next() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

namespace {
float Lattice(int x, int z, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u + seed;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}
float SmoothStep(float t) { return t * t * (3.0f - 2.0f * t); }
}  // namespace

float MeshKit::Noise(float x, float z, std::uint32_t seed) {
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    const float tx = SmoothStep(x - fx), tz = SmoothStep(z - fz);
    const float a = Mathf::Lerp(Lattice(ix, iz, seed), Lattice(ix + 1, iz, seed), tx);
    const float b = Mathf::Lerp(Lattice(ix, iz + 1, seed), Lattice(ix + 1, iz + 1, seed), tx);
    return Mathf::Lerp(a, b, tz);
}

}  // namespace yc
