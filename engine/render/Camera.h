#pragma once
// A camera looks along its object's +z. Viewport coordinates run from (0, 0) at
// the bottom left to (1, 1) at the top right; z of a viewport point is the
// distance in front of the camera in world units.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace yc {

class Camera : public Behaviour {
public:
    // Vertical field of view in degrees, for perspective cameras.
    float fieldOfView = 60.0f;
    bool orthographic = false;
    // Half the view's height in world units, for orthographic cameras.
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.45f, 0.62f, 0.85f, 1.0f};
    // Lower cameras draw first.
    float depth = 0.0f;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();

    float aspect() const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    static Vector3 ScreenToViewportPoint(const Vector3& screen);
    static Vector3 ViewportToScreenPoint(const Vector3& viewport);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace yc
