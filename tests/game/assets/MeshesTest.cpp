#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "game/assets/MeshBow.h"
#include "game/assets/MeshTarget.h"
#include "game/assets/Meshes.h"
#include "game/assets/environments/MeshPlaces.h"
#include "tests/support/ResultChecks.h"

namespace yc {
namespace {

// The colour of the first surface a ray meets, travelling from origin along direction.
std::optional<Color> ColourSeen(const Mesh& mesh, Vector3 origin, Vector3 direction) {
    float nearest = 1e30f;
    std::optional<Color> seen;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                      c = mesh.positions[mesh.indices[i + 2]];
        // Möller-Trumbore.
        const Vector3 e1 = b - a, e2 = c - a, p = glm::cross(direction, e2);
        const float det = glm::dot(e1, p);
        if (std::abs(det) < 1e-12f) continue;
        const Vector3 t0 = origin - a;
        const float u = glm::dot(t0, p) / det;
        const Vector3 q = glm::cross(t0, e1);
        const float v = glm::dot(direction, q) / det;
        const float t = glm::dot(e2, q) / det;
        if (u < 0 || v < 0 || u + v > 1 || t <= 0 || t >= nearest) continue;
        nearest = t;
        seen = mesh.colors[mesh.indices[i]];
    }
    return seen;
}

Meshes::Shared Share(Mesh m) { return std::make_shared<const Mesh>(std::move(m)); }

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

TEST(Meshes, EveryMeshIsWellFormed) {
    const TargetGeometry g;
    const std::pair<const char*, std::function<Meshes::Shared()>> all[] = {
        {"grip", Meshes::BowGrip},
        {"top limb", Meshes::BowLimbTop},
        {"bottom limb", Meshes::BowLimbBottom},
        {"string anchor", Meshes::BowStringAnchor},
        {"arrow", Meshes::Arrow},
        {"face", [&] { return Meshes::TargetFace(g); }},
        {"boss", [&] { return Meshes::TargetBoss(g); }},
        {"easel leg", [&] { return Share(MeshTarget::EaselLeg(g, 1)); }},
        {"easel back leg", [&] { return Share(MeshTarget::EaselBackLeg(g)); }},
        {"easel ledge", [&] { return Share(MeshTarget::EaselLedge(g)); }},
        {"pole mast", [&] { return Share(MeshTarget::PoleMast(g)); }},
        {"pole foot", [&] { return Share(MeshTarget::PoleFoot(g)); }},
        {"stand frame", [&] { return Share(MeshTarget::StandFrame(g)); }},
        {"stand base", [&] { return Share(MeshTarget::StandBase(g)); }},
        {"field", Meshes::MeadowField},
        {"lane", [] { return Meshes::MeadowLane(-4, 70); }},
        {"hills", Meshes::MeadowHills},
        {"bank", Meshes::MeadowBank},
        {"trees", Meshes::MeadowTrees},
        {"fence", Meshes::MeadowFence},
        {"hay bales", Meshes::MeadowHayBales},
    };
    for (const auto& [name, make] : all) {
        SCOPED_TRACE(name);
        const Meshes::Shared mesh = make();
        ASSERT_TRUE(mesh);
        EXPECT_FALSE(mesh->Empty());
        EXPECT_TRUE(test::Succeeded(mesh->Validate()));
        EXPECT_EQ(mesh->colors.size(), mesh->positions.size());
    }
    EXPECT_EQ(Meshes::Arrow(), Meshes::Arrow()) << "every arrow of a pool shares one mesh";
}

TEST(Meshes, TheFaceShowsEachRingInItsStandardColourWhereItsColliderIs) {
    const Color white{0.96f, 0.96f, 0.94f, 1}, black{0.06f, 0.06f, 0.07f, 1}, blue{0.0f, 0.62f, 0.86f, 1},
        red{0.88f, 0.12f, 0.14f, 1}, yellow{1.0f, 0.86f, 0.10f, 1};
    const Color expected[11] = {{}, white, white, black, black, blue, blue, red, red, yellow, yellow};
    TargetGeometry g;
    g.faceRadius = 0.5f;
    const Mesh face = *Meshes::TargetFace(g);
    for (int score = 1; score <= 10; ++score) {
        SCOPED_TRACE(score);
        EXPECT_TRUE(Near(MeshTarget::RingColor(score), expected[score]));
        // The middle of the ring's band on its collider, seen from the bow (+x), in two directions.
        const float middle = g.faceRadius * (10.5f - static_cast<float>(score)) / 10.0f;
        for (const Vector3 at : {Vector3{0, middle, 0}, Vector3{0, 0, -middle}}) {
            const auto seen = ColourSeen(face, at + Vector3(5, 0, 0), {-1, 0, 0});
            ASSERT_TRUE(seen);
            EXPECT_TRUE(Near(*seen, expected[score]));
        }
    }
    // The front of each ring's face is the front of its collider, so a stuck arrow sits on the paper.
    float frontmost = -1;
    for (const Vector3& p : face.positions) frontmost = std::max(frontmost, p.x);
    EXPECT_NEAR(frontmost, g.ringBaseX + 10 * g.ringStep + g.ringThickness * 0.5f, 0.002f);
}

TEST(Meshes, EachLimbReachesItsStringAnchorAndTheArrowItsNock) {
    struct Case {
        const char* name;
        Meshes::Shared mesh;
        Vector3 anchor;
    } cases[] = {
        {"top", Meshes::BowLimbTop(), {-MeshBow::kAnchorBack, MeshBow::kAnchorUp, 0}},
        {"bottom", Meshes::BowLimbBottom(), {-MeshBow::kAnchorBack, -MeshBow::kAnchorUp, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The limb's far end is the point farthest from its hinge; it lies on the anchor.
        Vector3 tip{0.0f};
        for (const Vector3& p : c.mesh->positions)
            if (glm::length(p) > glm::length(tip)) tip = p;
        EXPECT_LT(glm::length(tip - c.anchor), 0.07f);  // half the tip's thickness, and a little
    }
    const Mesh::Box arrow = Meshes::Arrow()->Bounds();
    EXPECT_NEAR(arrow.max.z, 0.5f, 1e-4f);  // the tip, ahead of the arrow's origin
    EXPECT_NEAR(arrow.min.z, -0.5f, 1e-4f);
    EXPECT_LT(arrow.max.x - arrow.min.x, 0.15f);
}

TEST(Meshes, TheMeadowAndEveryPlaceKeepTheRangeClear) {
    // The arrow's flight from the farthest bow to the target, the strip between the side-view camera
    // (z = -30) and the range, and wherever the first-person camera can follow a missed arrow (past the
    // target, or pulled well off line to either side), up to the height of the views.
    struct Box {
        Vector3 min, max;
    };
    const Box flight{{-3, 0.05f, -3}, {70, 14, 3}}, sideView{{-3, 0.05f, -29}, {70, 14, -3}};
    const Box chase{{-90, 0.05f, -36}, {90, 14, 36}};
    std::vector<std::pair<std::string, Meshes::Shared>> scenery = {{"trees", Meshes::MeadowTrees()},
                                                                   {"fence", Meshes::MeadowFence()},
                                                                   {"hay bales", Meshes::MeadowHayBales()},
                                                                   {"hills", Meshes::MeadowHills()}};
    for (int place = MeshPlaces::kFirstPlace; place <= MeshPlaces::kLastPlace; ++place)
        for (MeshPlaces::Part& part : MeshPlaces::Build(place))
            if (part.name != "Ground" && part.name != "Bank")
                scenery.emplace_back(std::string(MeshPlaces::Name(place)) + " " + part.name,
                                     std::make_shared<const Mesh>(std::move(part.mesh)));
    for (const auto& [name, mesh] : scenery) {
        SCOPED_TRACE(name);
        int inside = 0;
        for (const Vector3& p : mesh->positions)
            for (const Box& b : {flight, sideView, chase})
                inside += glm::all(glm::greaterThan(p, b.min)) && glm::all(glm::lessThan(p, b.max));
        EXPECT_EQ(inside, 0);
    }
}

}  // namespace
}  // namespace yc
