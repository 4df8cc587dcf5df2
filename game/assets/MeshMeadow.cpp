#include "game/assets/MeshMeadow.h"

#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "game/assets/MeshKit.h"

namespace yc {

namespace {
constexpr Color kGrass{0.36f, 0.58f, 0.22f, 1};
constexpr Color kDryGrass{0.58f, 0.64f, 0.28f, 1};
constexpr Color kBark{0.36f, 0.25f, 0.16f, 1};
constexpr Color kPine{0.14f, 0.36f, 0.18f, 1};
constexpr Color kLeaves{0.26f, 0.50f, 0.18f, 1};
constexpr Color kFenceWood{0.55f, 0.42f, 0.28f, 1};
constexpr Color kHay{0.86f, 0.72f, 0.36f, 1};
constexpr Color kHill{0.30f, 0.52f, 0.25f, 1};
constexpr Color kSoilTop{0.45f, 0.33f, 0.20f, 1};
constexpr Color kSoilDeep{0.28f, 0.20f, 0.13f, 1};

constexpr float kFieldSize = 1400.0f;  // metres across; fog hides its edge

// Places kept free of scenery: wherever the first-person camera can follow an arrow (the range, well
// beyond the target and to either side, for a shot pulled far off line) and the strip between the
// side-view camera and the range, through which that view looks.
bool Blocked(float x, float z) { return x > -100 && x < 95 && std::abs(z) < 45; }

void AddConifer(MeshBuilder& b, const Vector3& at, float height, float shade) {
    b.Add(MeshBuilder::Cylinder(0.18f * height / 8, height * 0.3f, 6, MeshKit::kTrunkCaps),
          MeshKit::Pose(at + Vector3(0, height * 0.15f, 0)), kBark);
    for (int i = 0; i < 3; ++i) {
        const float t = static_cast<float>(i);
        const float radius = height * (0.26f - 0.06f * t);
        b.Add(MeshBuilder::Cone(radius, height * 0.42f, MeshKit::kConeSegments),
              MeshKit::Pose(at + Vector3(0, height * (0.22f + 0.22f * t), 0), {0, 40.0f * t, 0}),
              MeshKit::Shade(kPine, shade * (0.9f + 0.08f * t)));
    }
}

void AddBroadleaf(MeshBuilder& b, const Vector3& at, float height, float shade, MeshKit::Scatter& s) {
    b.Add(MeshBuilder::Cylinder(0.22f * height / 7, height * 0.5f, 6, MeshKit::kTrunkCaps),
          MeshKit::Pose(at + Vector3(0, height * 0.25f, 0)), kBark);
    for (int i = 0; i < 4; ++i) {
        const Vector3 offset{s.Range(-0.18f, 0.18f) * height, height * s.Range(0.55f, 0.78f),
                             s.Range(-0.18f, 0.18f) * height};
        const float r = height * s.Range(0.2f, 0.28f);
        b.Add(MeshBuilder::Sphere(1.0f, MeshKit::kCrownSegments, MeshKit::kCrownRings),
              MeshKit::Pose(at + offset, {0, 0, 0}, {r, r * 0.85f, r}),
              MeshKit::Shade(kLeaves, shade * s.Range(0.85f, 1.1f)));
    }
}
}  // namespace

Mesh MeshMeadow::Field() {
    return MeshKit::Ground(kFieldSize, 40, [](const Vector3& p) {
        // Broad patches of drier grass, and a finer mottle on top.
        const float patches = MeshKit::Noise(p.x / 60.0f, p.z / 60.0f, 11);
        const float mottle = MeshKit::Noise(p.x / 9.0f, p.z / 9.0f, 23);
        return MeshKit::Shade(MeshKit::Mix(kGrass, kDryGrass, patches * 0.7f), 0.88f + 0.2f * mottle);
    });
}

Mesh MeshMeadow::Lane(float fromX, float toX) {
    const float length = toX - fromX;
    Mesh lane = MeshBuilder::Plane(length, 4.0f, std::max(1, static_cast<int>(length / 2)), 2);
    lane.colors.resize(lane.positions.size());
    for (std::size_t i = 0; i < lane.positions.size(); ++i) {
        const Vector3& p = lane.positions[i];
        lane.colors[i] = MeshKit::Shade(MeshKit::Mix(kGrass, kDryGrass, 0.35f),
                                        1.05f + 0.08f * MeshKit::Noise(p.x / 3.0f, p.z / 3.0f, 5));
    }
    MeshBuilder b;
    b.Add(lane, MeshKit::Pose({(fromX + toX) * 0.5f, 0.01f, 0}));
    return b.Take();
}

Mesh MeshMeadow::Hills() {
    MeshBuilder b;
    MeshKit::Scatter s(7);
    // A ring of wide mounds far off, most of each below the ground.
    constexpr int kHills = 18;
    for (int i = 0; i < kHills; ++i) {
        const float angle = (static_cast<float>(i) + s.Range(-0.3f, 0.3f)) * (360.0f / kHills) * Mathf::Deg2Rad;
        const float distance = s.Range(230.0f, 320.0f);
        const Vector3 size{s.Range(70.0f, 120.0f), s.Range(34.0f, 52.0f), s.Range(50.0f, 90.0f)};
        const float top = s.Range(14.0f, 30.0f);
        // Behind the range (+z) the ridge below takes their place.
        if (std::sin(angle) > 0.25f) continue;
        const Vector3 at{20.0f + std::cos(angle) * distance, top - size.y, std::sin(angle) * distance};
        b.Add(MeshKit::Mound(top, size.y, 16, 4), MeshKit::Pose(at, {0, angle * Mathf::Rad2Deg, 0}, size),
              MeshKit::Shade(kHill, s.Range(0.8f, 1.05f)));
        b.EndPart();
    }
    // Behind the range the orthographic side view sees everything at its true size, so there the
    // horizon is a low rolling ridge of overlapping mounds rather than hills that would fill the view.
    int mounds = 0;
    for (float x = -160.0f; x <= 220.0f; x += 28.0f) {
        if (mounds++ % 3 == 0) b.EndPart();  // a few mounds together: each is a sliver of the view
        const Vector3 size{s.Range(36.0f, 50.0f), s.Range(18.0f, 24.0f), s.Range(30.0f, 45.0f)};
        const float top = s.Range(2.5f, 6.5f);
        const Vector3 at{x + s.Range(-6.0f, 6.0f), top - size.y, s.Range(190.0f, 230.0f)};
        b.Add(MeshKit::Mound(top, size.y, 16, 3), MeshKit::Pose(at, {0, 0, 0}, size),
              MeshKit::Shade(kHill, s.Range(0.85f, 1.05f)));
    }
    return b.Take();
}

Mesh MeshMeadow::Bank() {
    // The orthographic side view looks along +z, level with the ground, so it sees the field edge-on; this
    // cut through the ground in front of the range gives it grass and soil below the horizon.
    return MeshKit::GroundCut(MeshKit::Shade(kGrass, 0.9f), kSoilTop, kSoilDeep);
}

Mesh MeshMeadow::Trees() {
    MeshBuilder b;
    MeshKit::Scatter s(19);
    struct Grove {
        Vector3 centre;
        float spread;
        int count;
        float minHeight, maxHeight;
    };
    // Dense groves where only the first-person view looks (far behind the target, beside and behind the
    // archer), and two small low ones behind the range that the side view shows at their true size.
    const Grove groves[] = {
        {{-120, 0, -30}, 12, 7, 7, 12},  {{-125, 0, 30}, 12, 7, 7, 12}, {{-60, 0, 68}, 10, 5, 7, 11},
        {{-140, 0, -4}, 12, 6, 8, 13},   {{30, 0, -64}, 14, 7, 7, 12},  {{-10, 0, -66}, 12, 6, 7, 12},
        {{70, 0, -62}, 12, 6, 7, 12},    {{120, 0, 22}, 12, 6, 7, 12},  {{8, 0, 52}, 5, 3, 4.5f, 6.5f},
        {{46, 0, 52}, 5, 3, 4.5f, 6.5f},
    };
    for (const Grove& grove : groves) {
        for (int i = 0; i < grove.count; ++i) {
            const Vector3 at = grove.centre + Vector3{s.Range(-grove.spread, grove.spread), 0,
                                                      s.Range(-grove.spread, grove.spread) * 0.7f};
            if (Blocked(at.x, at.z)) continue;
            const float height = s.Range(grove.minHeight, grove.maxHeight);
            if (s.Next() < 0.5f)
                AddConifer(b, at, height, s.Range(0.85f, 1.1f));
            else
                AddBroadleaf(b, at, height, s.Range(0.85f, 1.1f), s);
        }
        b.EndPart();
    }
    return b.Take();
}

Mesh MeshMeadow::Fence() {
    MeshBuilder b;
    MeshKit::Scatter s(3);
    // Behind the range as the side view sees it, out of the reach of a chased arrow.
    constexpr float kZ = 48.0f, kFrom = -20.0f, kTo = 78.0f, kSpan = 2.5f;
    for (float x = kFrom; x <= kTo + 0.01f; x += kSpan) {
        const float lean = s.Range(-3.0f, 3.0f);
        b.Add(MeshBuilder::Box({0.12f, 1.2f, 0.12f}), MeshKit::Pose({x, 0.6f, kZ}, {lean, 0, 0}),
              MeshKit::Shade(kFenceWood, s.Range(0.85f, 1.05f)));
        if (x + kSpan > kTo + 0.01f) break;
        for (float y : {0.45f, 0.95f})
            b.Add(MeshBuilder::Box({kSpan + 0.1f, 0.09f, 0.06f}), MeshKit::Pose({x + kSpan * 0.5f, y, kZ - 0.08f}),
                  MeshKit::Shade(kFenceWood, s.Range(0.9f, 1.1f)));
    }
    return b.Take();
}

Mesh MeshMeadow::HayBales() {
    MeshBuilder b;
    // Behind the fence, and one off the archer's left, all clear of the range.
    const Vector3 places[] = {{-6, 0, 51}, {-3.2f, 0, 52}, {-4.6f, 0, 53.5f}, {24, 0, 51}, {56, 0, 52}, {40, 0, -56}};
    MeshKit::Scatter s(31);
    for (const Vector3& at : places) {
        constexpr float radius = 0.75f, width = 1.2f;
        const float yaw = s.Range(0.0f, 180.0f);
        // A round bale lies on its side: its axis (the cylinder's y) turned level.
        const Matrix4 pose =
            MeshKit::Pose(at + Vector3(0, radius, 0), {0, yaw, 0}) * MeshKit::Pose({0, 0, 0}, {90, 0, 0});
        const Color hay = MeshKit::Shade(kHay, s.Range(0.9f, 1.05f));
        b.Add(MeshBuilder::Cylinder(radius, width, 18), pose, hay);
        // Darker rolled layers on both ends.
        for (float end : {-1.0f, 1.0f})
            for (float r : {0.25f, 0.5f})
                b.Add(MeshBuilder::Annulus(r - 0.04f, r, 18),
                      pose * MeshKit::Pose({0, end * (width * 0.5f + 0.002f), 0}, {end < 0 ? 180.0f : 0.0f, 0, 0}),
                      MeshKit::Shade(hay, 0.7f));
    }
    return b.Take();
}

Environment MeshMeadow::Sky() {
    Environment e;
    e.sky.top = {0.20f, 0.44f, 0.82f, 1};
    e.sky.horizon = {0.78f, 0.87f, 0.95f, 1};
    e.sky.bottom = {0.40f, 0.52f, 0.32f, 1};
    e.sky.exponent = 1.6f;
    e.sky.sunGlow = {1.0f, 0.95f, 0.80f, 0.35f};
    // Low behind the archer and a little to the side: it lights the target's face and the side view.
    e.sunDirection = {-0.55f, -0.75f, 0.40f};
    e.sunColor = {1.0f, 0.96f, 0.86f, 1};
    e.sunIntensity = 0.95f;
    e.ambient = {0.42f, 0.45f, 0.50f, 1};
    e.fog.enabled = true;
    e.fog.color = e.sky.horizon;
    e.fog.start = 80.0f;
    e.fog.end = 520.0f;
    return e;
}

}  // namespace yc
