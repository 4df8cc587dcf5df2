#include "engine/render/Lens.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/core/Assert.h"

namespace yc {

Matrix4 ViewMatrix(const Matrix4& cameraWorld) { return glm::inverse(cameraWorld); }

Matrix4 ProjectionMatrix(const Lens& lens, float aspect) {
    YC_ASSERT(aspect > 0, "aspect ratio must be positive");
    YC_ASSERT(lens.farClip > lens.nearClip, "far clip must lie beyond near clip");
    // The left-handed, minus-one-to-one variants name exactly our camera space and GL's depth range;
    // they are spelled out because the build's GLM defaults must not decide the depth range.
    if (lens.orthographic) {
        const float h = lens.orthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, lens.nearClip, lens.farClip);
    }
    YC_ASSERT(lens.nearClip > 0, "a perspective near clip must be in front of the camera");
    return glm::perspectiveLH_NO(lens.fieldOfViewDegrees * Mathf::Deg2Rad, aspect, lens.nearClip, lens.farClip);
}

Matrix4 ViewProjection(const Matrix4& cameraWorld, const Lens& lens, float aspect) {
    return ProjectionMatrix(lens, aspect) * ViewMatrix(cameraWorld);
}

}  // namespace yc
