/*
 * Converts points between world, viewport and screen space for orthographic and perspective
 * cameras, and keeps the list of enabled cameras that main searches. The screen conversions go
 * through viewport space, using the current Screen size.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"

namespace yc {
namespace {
// Non-owning pointers in the order of enabling. A camera that is disabled and enabled again moves
// to the back, which can change what main returns.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() { std::erase(Enabled(), this); }

Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    if (orthographic) {
        const float halfH = orthographicSize, halfW = orthographicSize * aspect();
        // With orthographicSize 5, a point 5 units above the axis gives 0.5 + 5 / 10 = 1, the top
        // edge.
        return {0.5f + local.x / (2 * halfW), 0.5f + local.y / (2 * halfH), local.z};
    }
    const float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Keeps the division finite for a point level with the camera. The returned z is the real one;
    // when it is negative the point is behind the camera and x and y come out mirrored.
    const float z = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
    return {0.5f + local.x / (z * t * aspect()) * 0.5f, 0.5f + local.y / (z * t) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    Vector3 local;
    if (orthographic) {
        const float halfH = orthographicSize, halfW = orthographicSize * aspect();
        local = {(viewport.x - 0.5f) * 2 * halfW, (viewport.y - 0.5f) * 2 * halfH, viewport.z};
    } else {
        const float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        // The inverse of the perspective case above. At viewport.z = 0 every point falls on the
        // camera's own position.
        local = {(viewport.x - 0.5f) * 2 * viewport.z * t * aspect(), (viewport.y - 0.5f) * 2 * viewport.z * t,
                 viewport.z};
    }
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) {
    return {screen.x / static_cast<float>(Screen::width()), screen.y / static_cast<float>(Screen::height()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) {
    return {viewport.x * static_cast<float>(Screen::width()), viewport.y * static_cast<float>(Screen::height()),
            viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

}  // namespace yc
