#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/render/MeshBuilder.h"
#include "tests/support/ResultChecks.h"

namespace yc {
namespace {

// Signed volume by the divergence theorem: positive exactly when every triangle is wound so that
// cross(b - a, c - a) points out of the shape, which is the winding the renderer culls by.
float SignedVolume(const Mesh& m) {
    float v = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const Vector3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                      c = m.positions[m.indices[i + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return v;
}

// Every triangle faces the way its vertex normals point, and the normals are unit length.
void ExpectFacesAgreeWithNormals(const Mesh& m) {
    int disagreeing = 0, degenerate = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const std::uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        const Vector3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (glm::length(face) < 1e-9f) {
            ++degenerate;
            continue;
        }
        for (std::uint32_t v : {a, b, c}) {
            if (glm::dot(glm::normalize(face), m.normals[v]) <= 0.0f) ++disagreeing;
        }
    }
    EXPECT_EQ(disagreeing, 0);
    EXPECT_EQ(degenerate, 0);
    for (const Vector3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
}

struct Solid {
    std::string name;
    std::function<Mesh()> make;
    float volume;     // of the ideal shape
    float tolerance;  // fraction: facets make round shapes slightly smaller
};

TEST(MeshBuilder, ClosedShapesFaceOutwardsAndEncloseTheirVolume) {
    const float pi = Mathf::PI;
    const Solid solids[] = {
        {"box",
         [] {
             return MeshBuilder::Box({1, 2, 3});
         },
         6.0f, 1e-4f},
        {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2, 48); }, pi * 0.25f * 2, 0.01f},
        {"cone", [] { return MeshBuilder::Cone(1, 3, 48); }, pi * 3 / 3, 0.01f},
        {"sphere", [] { return MeshBuilder::Sphere(2, 48, 24); }, 4.0f / 3 * pi * 8, 0.02f},
        {"capsule", [] { return MeshBuilder::Capsule(0.5f, 3, 48, 12); }, pi * 0.25f * 2 + 4.0f / 3 * pi * 0.125f,
         0.02f},
    };
    for (const Solid& s : solids) {
        SCOPED_TRACE(s.name);
        const Mesh m = s.make();
        EXPECT_TRUE(test::Succeeded(m.Validate()));
        ExpectFacesAgreeWithNormals(m);
        EXPECT_NEAR(SignedVolume(m), s.volume, s.volume * s.tolerance);
        // Convex shapes around the origin: every normal leans away from the centre.
        const Mesh::Box box = m.Bounds();
        const Vector3 centre = (box.min + box.max) * 0.5f;
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            ASSERT_GE(glm::dot(m.normals[i], m.positions[i] - centre), -1e-4f) << "vertex " << i;
        }
    }
}

TEST(MeshBuilder, ASphereCapKeepsOnlyWhatIsAboveItsCut) {
    const Mesh cap = MeshBuilder::SphereCap(2, 0.5f, 16, 4);
    EXPECT_TRUE(test::Succeeded(cap.Validate()));
    ExpectFacesAgreeWithNormals(cap);
    const Mesh::Box box = cap.Bounds();
    EXPECT_NEAR(box.min.y, 0.5f, 1e-5f) << "nothing below the cut";
    EXPECT_NEAR(box.max.y, 2.0f, 1e-5f) << "up to the pole";
    for (const Vector3& p : cap.positions) EXPECT_NEAR(glm::length(p), 2.0f, 1e-4f);
    // All four bands lie above the cut: the pole's fan and three rings of quads.
    EXPECT_EQ(cap.TriangleCount(), 16u * (1 + 2 * 3));
}

TEST(MeshBuilder, PartsCoverWhatWasAddedBetweenTheirEndsWithASphereAroundIt) {
    MeshBuilder b;
    b.Add(MeshBuilder::Box({2, 2, 2}), glm::translate(Matrix4(1.0f), Vector3(10, 0, 0)));
    b.Add(MeshBuilder::Box({2, 2, 2}), glm::translate(Matrix4(1.0f), Vector3(14, 0, 0))).EndPart();
    b.EndPart();  // nothing since the last: no empty part
    b.Add(MeshBuilder::Box({1, 1, 1}), glm::translate(Matrix4(1.0f), Vector3(0, 0, -5)));
    const Mesh m = b.Take();  // closes the last part
    EXPECT_TRUE(test::Succeeded(m.Validate()));
    ASSERT_EQ(m.parts.size(), 2u);
    EXPECT_EQ(m.parts[0].firstIndex, 0u);
    EXPECT_EQ(m.parts[0].indexCount, 72u);
    EXPECT_EQ(m.parts[1].firstIndex, 72u);
    EXPECT_EQ(m.parts[1].indexCount, 36u);
    EXPECT_NEAR(glm::length(m.parts[0].centre - Vector3(12, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(m.parts[0].radius, std::sqrt(9.0f + 1 + 1), 1e-4f);  // to the far corners
    EXPECT_NEAR(glm::length(m.parts[1].centre - Vector3(0, 0, -5)), 0.0f, 1e-5f);
    EXPECT_TRUE(MeshBuilder().Add(MeshBuilder::Box({1, 1, 1})).Take().parts.empty()) << "no parts asked: drawn whole";

    Mesh broken = m;
    broken.parts[1].indexCount -= 3;
    EXPECT_FALSE(broken.Validate()) << "parts must cover every index";
}

TEST(MeshBuilder, FlatShapesLieInTheGroundPlaneFacingUp) {
    const Mesh shapes[] = {MeshBuilder::Plane(4, 2, 3, 5), MeshBuilder::Disc(1, 16), MeshBuilder::Annulus(0.5f, 1, 16)};
    for (const Mesh& m : shapes) {
        EXPECT_TRUE(test::Succeeded(m.Validate()));
        ExpectFacesAgreeWithNormals(m);
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            EXPECT_EQ(m.positions[i].y, 0.0f);
            EXPECT_EQ(m.normals[i], kUp);
        }
    }
    // The annulus leaves its hole open: no vertex lies inside the inner radius, and its area is the ring's.
    const Mesh ring = MeshBuilder::Annulus(0.5f, 1, 64);
    float area = 0;
    for (std::size_t i = 0; i < ring.indices.size(); i += 3) {
        const Vector3 a = ring.positions[ring.indices[i]], b = ring.positions[ring.indices[i + 1]],
                      c = ring.positions[ring.indices[i + 2]];
        area += glm::length(glm::cross(b - a, c - a)) * 0.5f;
        for (const Vector3& p : {a, b, c}) EXPECT_GE(glm::length(p), 0.5f - 1e-5f);
    }
    EXPECT_NEAR(area, Mathf::PI * (1 - 0.25f), 0.01f);
    EXPECT_EQ(MeshBuilder::Plane(4, 2, 3, 5).VertexCount(), 4u * 6u);  // a grid shares its vertices
}

TEST(MeshBuilder, LimbBendsBackAndTapersToItsTip) {
    LimbShape shape;
    shape.length = 1.0f;
    shape.bendDegrees = 40;
    const Mesh limb = MeshBuilder::Limb(shape);
    EXPECT_TRUE(test::Succeeded(limb.Validate()));
    ExpectFacesAgreeWithNormals(limb);
    EXPECT_GT(SignedVolume(limb), 0.0f);
    const Mesh::Box box = limb.Bounds();
    // A circular arc of length 1 turning 40 degrees: it rises to R sin 40 and falls back R (1 - cos 40).
    const float radius = 1.0f / (40 * Mathf::Deg2Rad);
    EXPECT_NEAR(box.max.y,
                radius * std::sin(40 * Mathf::Deg2Rad) + shape.tipThickness * 0.5f * std::sin(40 * Mathf::Deg2Rad),
                0.01f);
    EXPECT_LT(box.min.z, -radius * (1 - std::cos(40 * Mathf::Deg2Rad)) + 0.01f);
    EXPECT_NEAR(box.max.x - box.min.x, shape.baseWidth, 1e-5f);
    // The tip's cross-section is the tip width across.
    float tipWidth = 0;
    for (const Vector3& p : limb.positions) {
        if (p.y > box.max.y - 0.02f) tipWidth = std::max(tipWidth, 2 * std::abs(p.x));
    }
    EXPECT_NEAR(tipWidth, shape.tipWidth, 0.002f);
}

TEST(MeshBuilder, MergingMovesTintsAndKeepsMirroredPartsFacingOut) {
    MeshBuilder builder;
    const Mesh box = MeshBuilder::Box({1, 1, 1});
    builder.Add(box, glm::translate(Matrix4(1), {5, 0, 0}), {1, 0, 0, 1});
    // A mirror (negative determinant) would turn a naive copy inside out.
    builder.Add(box, glm::scale(Matrix4(1), {-2, 1, 1}), {0, 0, 1, 0.5f});
    const Mesh merged = builder.Take();
    EXPECT_TRUE(test::Succeeded(merged.Validate()));
    EXPECT_TRUE(builder.Peek().Empty());
    ExpectFacesAgreeWithNormals(merged);
    EXPECT_NEAR(SignedVolume(merged), 1.0f + 2.0f, 1e-4f);
    const std::size_t n = box.VertexCount();
    EXPECT_EQ(merged.VertexCount(), 2 * n);
    EXPECT_NEAR(merged.positions[0].x, box.positions[0].x + 5, 1e-6f);
    EXPECT_EQ(merged.colors[0], (Color{1, 0, 0, 1}));
    EXPECT_EQ(merged.colors[n], (Color{0, 0, 1, 0.5f}));
    // The second part's indices name its own vertices.
    for (std::size_t i = box.indices.size(); i < merged.indices.size(); ++i) EXPECT_GE(merged.indices[i], n);
}

TEST(MeshBuilder, WideIndicesOnlyWhenSixteenBitsCannotNameEveryVertex) {
    EXPECT_FALSE(MeshBuilder::Plane(1, 1, 254, 254).NeedsWideIndices());  // 255 × 255 = 65025 vertices
    EXPECT_TRUE(MeshBuilder::Plane(1, 1, 256, 256).NeedsWideIndices());   // 257 × 257 = 66049
}

TEST(Mesh, ValidateNamesWhatIsWrong) {
    Mesh m = MeshBuilder::Box({1, 1, 1});
    EXPECT_TRUE(test::Succeeded(m.Validate()));
    Mesh badIndex = m;
    badIndex.indices.back() = static_cast<std::uint32_t>(m.VertexCount());
    EXPECT_NE(test::FailureOf(badIndex.Validate()).find("past the end"), std::string::npos);
    Mesh badNormals = m;
    badNormals.normals.pop_back();
    EXPECT_NE(test::FailureOf(badNormals.Validate()).find("normals"), std::string::npos);
    Mesh bare;  // positions and indices alone are a valid mesh
    bare.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    bare.indices = {0, 1, 2};
    EXPECT_TRUE(test::Succeeded(bare.Validate()));
}

}  // namespace
}  // namespace yc
