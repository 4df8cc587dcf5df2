#include "game/assets/MeshTarget.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "engine/render/MeshBuilder.h"
#include "game/assets/MeshKit.h"

namespace yc {

namespace {
constexpr int kRingSegments = 48;
constexpr Color kWood{0.45f, 0.30f, 0.17f, 1};
constexpr Color kDarkWood{0.30f, 0.20f, 0.12f, 1};
constexpr Color kStraw{0.80f, 0.68f, 0.38f, 1};
constexpr Color kSteel{0.35f, 0.36f, 0.38f, 1};
// Flat shapes face +y; Euler(0, 0, -90) turns them to face +x, the bow.
constexpr Vector3 kFaceBow{0, 0, -90};

float Metres(const TargetGeometry& g, float metres) { return metres * g.unitsPerMetre; }
float BossHalf(const TargetGeometry& g) { return g.faceRadius * 1.05f; }
float BossDepth(const TargetGeometry& g) { return Metres(g, 0.16f); }
// Just behind ring 1's face, so the rings lie on the straw and an arrow in the board looks stuck in it.
float BossFront(const TargetGeometry& g) { return g.ringBaseX + g.ringStep + g.ringThickness * 0.5f - 0.003f; }

// A round post between two points, e.g. a leg from the ground to the boss.
void Post(MeshBuilder& b, const Vector3& from, const Vector3& to, float radius, Color color) {
    const Vector3 d = to - from;
    const float length = glm::length(d);
    const Quaternion turn = glm::rotation(kUp, d / length);
    const Matrix4 pose = MeshKit::Pose((from + to) * 0.5f) * glm::mat4_cast(turn);
    b.Add(MeshBuilder::Cylinder(radius, length, 8), pose, color);
}
}  // namespace

Color MeshTarget::RingColor(int score) {
    static constexpr Color kColors[5] = {
        {0.96f, 0.96f, 0.94f, 1},  // white
        {0.06f, 0.06f, 0.07f, 1},  // black
        {0.00f, 0.62f, 0.86f, 1},  // blue
        {0.88f, 0.12f, 0.14f, 1},  // red
        {1.00f, 0.86f, 0.10f, 1},  // yellow
    };
    const int band = (std::clamp(score, 1, 10) - 1) / 2;
    return kColors[band];
}

Mesh MeshTarget::Face(const TargetGeometry& g) {
    MeshBuilder b;
    for (int score = 1; score <= 10; ++score) {
        const float outer = g.faceRadius * static_cast<float>(11 - score) / 10.0f;
        const float inner = g.faceRadius * static_cast<float>(10 - score) / 10.0f;
        const float x = g.ringBaseX + g.ringStep * static_cast<float>(score) + g.ringThickness * 0.5f;
        const Mesh ring =
            score == 10 ? MeshBuilder::Disc(outer, kRingSegments) : MeshBuilder::Annulus(inner, outer, kRingSegments);
        // The two rings of one colour are told apart by a thin darker line on the outer edge, as printed.
        const Color color = MeshTarget::RingColor(score);
        b.Add(ring, MeshKit::Pose({x, 0, 0}, kFaceBow), color);
        const Color line = score == 3 || score == 4 ? Color{0.55f, 0.55f, 0.55f, 1} : MeshKit::Shade(color, 0.55f);
        const float lineWidth = g.faceRadius * 0.007f;
        b.Add(MeshBuilder::Annulus(outer - lineWidth, outer, kRingSegments),
              MeshKit::Pose({x + 0.001f, 0, 0}, kFaceBow), line);
    }
    return b.Take();
}

Mesh MeshTarget::Boss(const TargetGeometry& g) {
    const float half = BossHalf(g);
    const float front = BossFront(g), depth = BossDepth(g), band = Metres(g, 0.002f);
    MeshBuilder b;
    b.Add(MeshBuilder::Box({depth, half * 2, half * 2}), MeshKit::Pose({front - depth * 0.5f, 0, 0}), kStraw);
    // Binding bands around the straw.
    for (float y : {-half * 0.55f, half * 0.55f})
        b.Add(MeshBuilder::Box({depth + band, Metres(g, 0.03f), half * 2 + band}),
              MeshKit::Pose({front - depth * 0.5f, y, 0}), MeshKit::Shade(kStraw, 0.6f));
    return b.Take();
}

namespace {
// Just behind the boss, where the parts that hold it stand.
float Behind(const TargetGeometry& g) { return BossFront(g) - BossDepth(g) - Metres(g, 0.05f); }
}  // namespace

Mesh MeshTarget::EaselLeg(const TargetGeometry& g, float side) {
    const float half = BossHalf(g), ground = -g.centreHeight;
    MeshBuilder b;
    Post(b, {Behind(g) + Metres(g, 0.1f), ground, side * (half + Metres(g, 0.2f))},
         {Behind(g), half * 0.8f, side * half * 0.55f}, Metres(g, 0.03f), kWood);
    return b.Take();
}

Mesh MeshTarget::EaselBackLeg(const TargetGeometry& g) {
    const float half = BossHalf(g), ground = -g.centreHeight;
    MeshBuilder b;
    Post(b, {Behind(g) - Metres(g, 0.95f), ground, 0}, {Behind(g) - Metres(g, 0.02f), half * 0.8f, 0}, Metres(g, 0.03f),
         kWood);
    return b.Take();
}

Mesh MeshTarget::EaselLedge(const TargetGeometry& g) {
    const float half = BossHalf(g);
    MeshBuilder b;
    // Under the boss and a little in front of it, so it is seen holding the board from the bow.
    const float thick = Metres(g, 0.05f);
    b.Add(MeshBuilder::Box({Metres(g, 0.3f), thick, half * 2 + Metres(g, 0.3f)}),
          MeshKit::Pose({BossFront(g) - Metres(g, 0.1f), -half - thick * 0.5f, 0}), kDarkWood);
    return b.Take();
}

Mesh MeshTarget::PoleMast(const TargetGeometry& g) {
    const float half = BossHalf(g), ground = -g.centreHeight;
    // The scene's pole collider reaches the face's edge; the post goes on into the ground as far as the
    // target bobs, so it never stands on air.
    const float below = g.centreHeight - g.faceRadius, sunk = g.bobUnits;
    const float post = Metres(g, 0.1f), bar = Metres(g, 0.08f);
    MeshBuilder b;
    b.Add(MeshBuilder::Box({post, below + sunk, post}), MeshKit::Pose({0, ground + (below - sunk) * 0.5f, 0}), kSteel);
    // On behind the boss to a bracket across its back.
    b.Add(MeshBuilder::Box({bar, half + Metres(g, 0.1f), bar}),
          MeshKit::Pose({Behind(g) + Metres(g, 0.01f), -half * 0.5f + Metres(g, 0.05f), 0}), kSteel);
    b.Add(MeshBuilder::Box({Metres(g, 0.05f), bar, half * 1.4f}),
          MeshKit::Pose({Behind(g) + Metres(g, 0.02f), Metres(g, 0.1f), 0}), kSteel);
    return b.Take();
}

Mesh MeshTarget::PoleFoot(const TargetGeometry& g) {
    MeshBuilder b;
    const float plate = Metres(g, 0.06f);
    b.Add(MeshBuilder::Cylinder(Metres(g, 0.35f), plate, 16), MeshKit::Pose({0, -g.centreHeight + plate * 0.5f, 0}),
          MeshKit::Shade(kSteel, 0.8f));
    return b.Take();
}

Mesh MeshTarget::StandFrame(const TargetGeometry& g) {
    const float half = BossHalf(g), ground = -g.centreHeight, x = Behind(g) + Metres(g, 0.02f);
    const float postHeight = g.centreHeight + half + Metres(g, 0.12f);
    const float post = Metres(g, 0.08f), side = half + Metres(g, 0.06f), span = half * 2 + Metres(g, 0.28f);
    const float shelf = Metres(g, 0.06f);
    MeshBuilder b;
    for (float s : {-1.0f, 1.0f})
        b.Add(MeshBuilder::Box({post, postHeight, post}), MeshKit::Pose({x, ground + postHeight * 0.5f, s * side}),
              kWood);
    b.Add(MeshBuilder::Box({post, post, span}), MeshKit::Pose({x, ground + postHeight, 0}), kWood);
    b.Add(MeshBuilder::Box({Metres(g, 0.22f), shelf, span}),
          MeshKit::Pose({x + Metres(g, 0.1f), -half - shelf * 0.5f, 0}), kDarkWood);
    return b.Take();
}

Mesh MeshTarget::StandBase(const TargetGeometry& g) {
    const float half = BossHalf(g), ground = -g.centreHeight, x = Behind(g) + Metres(g, 0.02f);
    const float foot = Metres(g, 0.08f);
    MeshBuilder b;
    for (float side : {-1.0f, 1.0f})
        b.Add(MeshBuilder::Box({Metres(g, 1.1f), foot, Metres(g, 0.1f)}),
              MeshKit::Pose({x, ground + foot * 0.5f, side * (half + Metres(g, 0.06f))}), kDarkWood);
    return b.Take();
}

}  // namespace yc
