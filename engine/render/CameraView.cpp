/*
 * Turns a camera's world matrix and lens into view and projection matrices plus a position, taken
 * from the matrix's translation column; the other fields keep their defaults.
 */
#include "engine/render/CameraView.h"

namespace yc {

CameraView CameraView::From(const Matrix4& cameraWorld, const Lens& lens, float aspect) {
    CameraView v;
    v.view = ViewMatrix(cameraWorld);
    v.projection = ProjectionMatrix(lens, aspect);
    v.position = Vector3(cameraWorld[3]);
    return v;
}

}  // namespace yc
