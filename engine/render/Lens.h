#pragma once
// How a camera projects, and the matrices that take the engine's world to GL's clip space.
//
// Convention: the engine is left-handed with y up and +z forward. A camera's world matrix maps camera space
// (+x right, +y up, +z forward, the way the camera looks) to the world. GL's clip space is the other hand:
// after the divide, x runs left to right over the screen, y bottom to top, and depth from -1 at the near
// plane to +1 at the far plane. These functions are the only place that conversion happens.
#include "engine/core/Math.h"

namespace yc {

struct Lens {
    bool orthographic = false;
    float fieldOfViewDegrees = 60.0f;  // vertical, perspective only, in (0, 180)
    float orthographicSize = 5.0f;     // half the visible height in metres, orthographic only
    float nearClip = 0.3f;             // metres in front of the camera, > 0 for perspective
    float farClip = 1000.0f;           // metres, > nearClip
};

// World to camera space; the inverse of the camera's world matrix (which must not scale to zero).
Matrix4 ViewMatrix(const Matrix4& cameraWorld);
// Camera space (left-handed, +z forward) to GL clip space. aspect is width / height of the viewport.
Matrix4 ProjectionMatrix(const Lens& lens, float aspect);
// ProjectionMatrix × ViewMatrix: world to GL clip space. A point straight ahead of the camera lands at the
// centre of the screen, a point to the camera's right on the right half, a point above it on the upper half.
Matrix4 ViewProjection(const Matrix4& cameraWorld, const Lens& lens, float aspect);

}  // namespace yc
