/*
 * Checks the triangles that EffectGeometry builds from a DrawList of lines, sprites and particles.
 * A test fills the list, calls Build with a camera view and reads back the vertices, indices and
 * draw commands, so no graphics device is involved. Sprites and particles come out as four
 * vertices each, in drawing order, which lets the tests find one by its offset.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/EffectGeometry.h"

namespace yc {
namespace {

// An identity pose puts the camera at the origin with the world's axes as its own, so depth is
// simply z.
CameraView LookingAlongZ() { return CameraView::From(Matrix4(1), Lens{}, 1.0f); }

// firstIndex is a place in the index list, not a vertex number. The sign depends on the winding,
// so callers compare the absolute value. A triangle without area gives NaN, which fails their
// checks.
Vector3 QuadNormal(const EffectGeometry& g, std::uint32_t firstIndex) {
    const auto& v = g.Vertices();
    const auto& i = g.Indices();
    return glm::normalize(glm::cross(v[i[firstIndex + 1]].position - v[i[firstIndex]].position,
                                     v[i[firstIndex + 2]].position - v[i[firstIndex]].position));
}

TEST(EffectGeometry, LinesAreRibbonsOfTheirWidthFacingTheCamera) {
    DrawList list;
    const Vector3 points[] = {{-1, 1, 5}, {0, 0, 5}, {1, 1, 5}};  // a bow string, seen from the front
    list.AddLine(points, 0.02f, Color::White());
    EffectGeometry g;
    g.Build(LookingAlongZ(), list);
    ASSERT_EQ(g.Vertices().size(), 6u);
    ASSERT_EQ(g.Indices().size(), 12u);
    // Three points give 3 x 2 vertices and two segments of two triangles, 12 indices; the step of
    // 3 visits each triangle.
    for (std::uint32_t q = 0; q < 12; q += 3) EXPECT_NEAR(std::abs(QuadNormal(g, q).z), 1.0f, 1e-3f);
    // At the ends the ribbon is as wide as asked.
    EXPECT_NEAR(glm::length(g.Vertices()[0].position - g.Vertices()[1].position), 0.02f, 1e-5f);
    // A line of one point draws nothing.
    list.Clear();
    list.AddLine(std::span(points, 1), 0.02f, Color::White());
    g.Build(LookingAlongZ(), list);
    EXPECT_TRUE(g.Vertices().empty());
}

TEST(EffectGeometry, BillboardsFaceTheCameraWhereverItLooks) {
    const Matrix4 turned = glm::translate(Matrix4(1), {3, 1, 0}) * glm::mat4_cast(Euler(20, -90, 0));
    const CameraView view = CameraView::From(turned, Lens{}, 1.0f);
    const Vector3 forward = glm::mat3_cast(Euler(20, -90, 0)) * kForward;
    DrawList list;
    SpriteDraw s;
    // Places the sprite 4 units ahead of the camera without turning it, so the facing can only
    // come from the view.
    s.world = glm::translate(Matrix4(1), Vector3(3, 1, 0) + forward * 4.0f);
    s.size = {2, 1};
    list.AddSprite(s);
    EffectGeometry g;
    g.Build(view, list);
    ASSERT_EQ(g.Vertices().size(), 4u);
    EXPECT_NEAR(std::abs(glm::dot(QuadNormal(g, 0), forward)), 1.0f, 1e-4f);
    // Corners 0 and 1 span the width of 2, corners 0 and 3 the height of 1.
    EXPECT_NEAR(glm::length(g.Vertices()[1].position - g.Vertices()[0].position), 2.0f, 1e-4f);
    EXPECT_NEAR(glm::length(g.Vertices()[3].position - g.Vertices()[0].position), 1.0f, 1e-4f);
}

TEST(EffectGeometry, DrawsBySortOrderThenFarToNearAndBatchesByTexture) {
    DrawList list;
    const auto sprite = [](float z, int order, TextureHandle t) {
        SpriteDraw s;
        s.world = glm::translate(Matrix4(1), {0, 0, z});
        s.sortOrder = order;
        s.texture = t;
        return s;
    };
    const TextureHandle dot{1, 1}, cross{2, 1};
    list.AddSprite(sprite(5, 0, dot));
    list.AddSprite(sprite(20, 1, cross));  // far, but drawn last for its order
    list.AddSprite(sprite(10, 0, dot));
    EffectGeometry g;
    g.Build(LookingAlongZ(), list);
    ASSERT_EQ(g.Vertices().size(), 12u);
    // Vertices 0, 4 and 8 are the first corners of the three sprites. Added at depths 5, 20 and
    // 10, they come out as 10, 5, 20: order 0 from far to near, then order 1.
    EXPECT_NEAR(g.Vertices()[0].position.z, 10, 1e-5f);
    EXPECT_NEAR(g.Vertices()[4].position.z, 5, 1e-5f);
    EXPECT_NEAR(g.Vertices()[8].position.z, 20, 1e-5f);
    ASSERT_EQ(g.Commands().size(), 2u);  // the two dots share a draw call
    EXPECT_EQ(g.Commands()[0].texture, dot);
    EXPECT_EQ(g.Commands()[0].indexCount, 12u);
}

TEST(EffectGeometry, FastParticlesStretchAlongTheirScreenVelocity) {
    DrawList list;
    // One falling and one resting drop of the same size, so any difference in shape comes from the
    // velocity.
    const Particle drops[] = {{{0, 5, 10}, {0, -10, 0}, 0.02f, Color::White()},
                              {{1, 5, 10}, {0, 0, 0}, 0.02f, Color::White()}};
    ParticleDraw style;
    style.velocityStretch = 0.05f;
    list.AddParticles(drops, style);
    EffectGeometry g;
    g.Build(LookingAlongZ(), list);
    ASSERT_EQ(g.Vertices().size(), 8u);
    // Size of the box around one particle's four vertices; first is 0 for the falling drop and 4
    // for the resting one.
    const auto extent = [&](int first) {
        Vector3 lo(1e9f), hi(-1e9f);
        for (int i = first; i < first + 4; ++i)
            lo = glm::min(lo, g.Vertices()[i].position), hi = glm::max(hi, g.Vertices()[i].position);
        return hi - lo;
    };
    // Speed 10 times stretch 0.05 adds 0.5 to the size of 0.02, so the streak is 0.52 long while
    // its width stays 0.02.
    EXPECT_NEAR(extent(0).y, 0.02f + 10 * 0.05f, 1e-4f);  // a streak of rain
    EXPECT_NEAR(extent(0).x, 0.02f, 1e-4f);
    EXPECT_NEAR(extent(4).y, 0.02f, 1e-4f);  // at rest: a square
}

}  // namespace
}  // namespace yc
