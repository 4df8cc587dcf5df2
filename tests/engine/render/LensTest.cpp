#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/Frustum.h"
#include "engine/render/Lens.h"

namespace yc {
namespace {

Vector3 ToNdc(const Matrix4& viewProjection, const Vector3& world) {
    const Vector4 clip = viewProjection * Vector4(world, 1.0f);
    return Vector3(clip) / clip.w;
}

Matrix4 CameraAt(const Vector3& position, const Vector3& eulerDegrees) {
    return glm::translate(Matrix4(1), position) * glm::mat4_cast(Euler(eulerDegrees));
}

TEST(ViewProjection, StraightAheadIsTheCentreRightIsRightUpIsUp) {
    struct Case {
        const char* name;
        Vector3 position, euler, forward, right;
    } cases[] = {
        {"at the origin", {0, 0, 0}, {0, 0, 0}, kForward, kRight},
        {"moved", {3, 1.6f, -5}, {0, 0, 0}, kForward, kRight},
        // Euler (0, -90, 0) turns forward to -x, which the game's aiming relies on; right becomes +z.
        {"turned left", {0, 0, 0}, {0, -90, 0}, {-1, 0, 0}, {0, 0, 1}},
        {"turned right", {1, 2, 3}, {0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    const Lens lens{.fieldOfViewDegrees = 60, .nearClip = 0.3f, .farClip = 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Matrix4 vp = ViewProjection(CameraAt(c.position, c.euler), lens, 16.0f / 9.0f);
        const Vector3 ahead = ToNdc(vp, c.position + c.forward * 10.0f);
        EXPECT_NEAR(ahead.x, 0, 1e-5f);
        EXPECT_NEAR(ahead.y, 0, 1e-5f);
        EXPECT_GT(ToNdc(vp, c.position + c.forward * 10.0f + c.right).x, 0.0f);
        EXPECT_GT(ToNdc(vp, c.position + c.forward * 10.0f + kUp).y, 0.0f);
        // GL's depth range: -1 at the near plane, +1 at the far plane.
        EXPECT_NEAR(ToNdc(vp, c.position + c.forward * 0.3f).z, -1.0f, 1e-4f);
        EXPECT_NEAR(ToNdc(vp, c.position + c.forward * 100.0f).z, 1.0f, 1e-4f);
    }
}

TEST(ViewProjection, FieldOfViewAndOrthographicSizeSetTheScreenEdges) {
    // Perspective: a point at the top edge of a 90 degree view, 2 m ahead, is 2 m up.
    const Matrix4 persp = ViewProjection(Matrix4(1), {.fieldOfViewDegrees = 90}, 2.0f);
    EXPECT_NEAR(ToNdc(persp, {0, 2, 2}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(ToNdc(persp, {4, 0, 2}).x, 1.0f, 1e-5f);  // twice as wide as high
    // Orthographic: size is half the visible height, whatever the distance.
    const Matrix4 ortho = ViewProjection(Matrix4(1), {.orthographic = true, .orthographicSize = 5}, 2.0f);
    EXPECT_NEAR(ToNdc(ortho, {0, 5, 3}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(ToNdc(ortho, {10, 0, 50}).x, 1.0f, 1e-5f);
    EXPECT_NEAR(ToNdc(ortho, {0, 0, 0.3f}).z, -1.0f, 1e-4f);
}

TEST(CameraView, CarriesThePositionAndTheSameMatrices) {
    const Matrix4 world = CameraAt({1, 2, 3}, {10, 20, 0});
    const Lens lens;
    const CameraView view = CameraView::From(world, lens, 1.5f);
    EXPECT_EQ(view.position, Vector3(1, 2, 3));
    const Matrix4 expected = ViewProjection(world, lens, 1.5f);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(view.ViewProjection()[c][r], expected[c][r], 1e-5f);
    }
}

TEST(Frustum, KeepsWhatTheCameraCanSeeAndDropsTheRest) {
    const Matrix4 vp =
        ViewProjection(CameraAt({0, 0, -10}, {0, 0, 0}), {.fieldOfViewDegrees = 60, .farClip = 50}, 1.0f);
    const Frustum f = Frustum::FromViewProjection(vp);
    EXPECT_TRUE(f.IntersectsSphere({0, 0, 0}, 1));
    EXPECT_FALSE(f.IntersectsSphere({0, 0, -20}, 1));  // behind the camera
    EXPECT_FALSE(f.IntersectsSphere({0, 0, 45}, 1));   // past the far plane
    EXPECT_FALSE(f.IntersectsSphere({30, 0, 0}, 1));   // off to the side
    EXPECT_TRUE(f.IntersectsSphere({30, 0, 0}, 30));   // but a big one reaches into view
}

}  // namespace
}  // namespace yc
