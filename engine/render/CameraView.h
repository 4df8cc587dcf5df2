#pragma once
// One camera's view of the world as the renderer needs it: plain matrices and a place on the screen.
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/render/Lens.h"

namespace yc {

enum class CameraClear {
    Sky,          // clear depth and draw the environment's sky gradient behind everything
    SolidColour,  // clear to background
    DepthOnly,    // keep what earlier cameras drew, clear depth (an overlay camera)
    Nothing,
};

struct CameraView {
    Matrix4 view{1.0f};        // world to camera space, see Lens.h
    Matrix4 projection{1.0f};  // camera space to GL clip space
    Vector3 position{0.0f};    // in the world, for fog distance and facing sprites
    // Normalised viewport: (0, 0) is the bottom-left of the window, (1, 1) the top-right.
    Rect viewport{0, 0, 1, 1};
    CameraClear clear = CameraClear::Sky;
    Color background = Color::Black();

    // The view of a camera placed by cameraWorld (no scale) looking through lens at a viewport of the
    // given aspect (width / height in pixels).
    static CameraView From(const Matrix4& cameraWorld, const Lens& lens, float aspect);
    Matrix4 ViewProjection() const { return projection * view; }
    bool operator==(const CameraView&) const = default;
};

}  // namespace yc
