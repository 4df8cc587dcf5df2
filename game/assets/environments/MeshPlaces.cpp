/*
 * Turns a place number into the named meshes and the sky of one outdoor setting. The number picks
 * a row of colours, scenery kind and sky, and that row then steers the builders for the ground,
 * its cut, the ridge and the scenery. The shapes are scattered by generators seeded from the place
 * number, so the same place is laid out the same way each time it is built. The scatter depends on
 * the order of the draws: adding, removing or moving one shifts what is drawn after it from the
 * same generator. Place 0 and numbers outside the table have no row and give empty results.
 */
#include "game/assets/environments/MeshPlaces.h"

#include <array>
#include <cmath>
#include <span>

#include "engine/render/MeshBuilder.h"
#include "game/assets/MeshKit.h"
#include "game/assets/Meshes.h"
#include "game/assets/environments/Places.h"

namespace yc {

namespace {

// Picks what stands in the groves, but also more: Conifers and Mesas raise the ridge, and Water
// and DeadTrees add pools and reeds.
enum class Scenery { Conifers, Broadleaves, Rocks, Water, DeadTrees, Mesas };

// A place's look: its ground, the soil the side view sees, the ridge, its scenery and their colours,
// and its sky. Rows follow the place table from place 1 on.
struct Palette {
    Color ground, groundPatch, soilTop, soilDeep, ridge;
    Scenery scenery;
    // Foliage is also the colour of the Moor's rocks, the Canyon's mesas and the reeds by the
    // water.
    Color foliage, trunk;  // the lakeside's trunk colour is its water
    Environment sky;
};

// The fog takes the horizon colour, so that far ground and ridge fade into the sky behind them
// instead of ending at an edge. The sun's glow shows only above an intensity of 0.8: ForestEdge at
// 0.85 has it, Snowfield at 0.7 does not.
Environment MakeSky(Color top, Color horizon, Color bottom, float sun, Color ambient, float fogStart, float fogEnd) {
    Environment e;
    e.sky.top = top;
    e.sky.horizon = horizon;
    e.sky.bottom = bottom;
    e.sky.exponent = 1.6f;
    e.sky.sunGlow = {1.0f, 0.95f, 0.80f, sun > 0.8f ? 0.35f : 0.0f};
    e.sunDirection = {-0.55f, -0.75f, 0.40f};
    e.sunIntensity = sun;
    e.ambient = ambient;
    e.fog.enabled = true;
    e.fog.color = horizon;
    e.fog.start = fogStart;
    e.fog.end = fogEnd;
    return e;
}

// Found by position, so a new place needs its row here at the same position as in the place table.
// Too many rows fail to compile, but one too few leaves the last row zeroed without an error:
// black colours and Conifers, the first scenery kind.
const std::array<Palette, Places::kCount - 1> kPlaces{{
    {// ForestEdge
     .ground = {0.22f, 0.42f, 0.16f, 1},
     .groundPatch = {0.30f, 0.40f, 0.14f, 1},
     .soilTop = {0.32f, 0.24f, 0.14f, 1},
     .soilDeep = {0.20f, 0.15f, 0.10f, 1},
     .ridge = {0.12f, 0.30f, 0.16f, 1},
     .scenery = Scenery::Conifers,
     .foliage = {0.10f, 0.30f, 0.14f, 1},
     .trunk = {0.30f, 0.21f, 0.13f, 1},
     .sky = MakeSky({0.30f, 0.50f, 0.70f, 1}, {0.70f, 0.80f, 0.78f, 1}, {0.20f, 0.30f, 0.20f, 1}, 0.85f,
                    {0.36f, 0.42f, 0.40f, 1}, 60, 420)},
    {// Snowfield
     .ground = {0.92f, 0.94f, 0.98f, 1},
     .groundPatch = {0.82f, 0.86f, 0.94f, 1},
     .soilTop = {0.80f, 0.84f, 0.92f, 1},
     .soilDeep = {0.45f, 0.45f, 0.50f, 1},
     .ridge = {0.86f, 0.89f, 0.96f, 1},
     .scenery = Scenery::Conifers,
     .foliage = {0.16f, 0.30f, 0.26f, 1},
     .trunk = {0.28f, 0.22f, 0.18f, 1},
     .sky = MakeSky({0.52f, 0.58f, 0.68f, 1}, {0.86f, 0.88f, 0.92f, 1}, {0.80f, 0.82f, 0.88f, 1}, 0.7f,
                    {0.55f, 0.58f, 0.65f, 1}, 40, 300)},
    {// AutumnPark
     .ground = {0.50f, 0.48f, 0.20f, 1},
     .groundPatch = {0.62f, 0.44f, 0.18f, 1},
     .soilTop = {0.42f, 0.30f, 0.16f, 1},
     .soilDeep = {0.26f, 0.18f, 0.10f, 1},
     .ridge = {0.50f, 0.36f, 0.18f, 1},
     .scenery = Scenery::Broadleaves,
     .foliage = {0.88f, 0.42f, 0.10f, 1},
     .trunk = {0.26f, 0.18f, 0.12f, 1},
     .sky = MakeSky({0.28f, 0.42f, 0.72f, 1}, {0.96f, 0.80f, 0.58f, 1}, {0.45f, 0.35f, 0.20f, 1}, 1.0f,
                    {0.46f, 0.40f, 0.36f, 1}, 80, 500)},
    {// Moor
     .ground = {0.42f, 0.34f, 0.30f, 1},
     .groundPatch = {0.46f, 0.30f, 0.40f, 1},
     .soilTop = {0.30f, 0.24f, 0.20f, 1},
     .soilDeep = {0.18f, 0.14f, 0.12f, 1},
     .ridge = {0.36f, 0.32f, 0.34f, 1},
     .scenery = Scenery::Rocks,
     .foliage = {0.50f, 0.50f, 0.52f, 1},
     .trunk = {0.36f, 0.36f, 0.38f, 1},
     .sky = MakeSky({0.36f, 0.38f, 0.44f, 1}, {0.62f, 0.64f, 0.68f, 1}, {0.30f, 0.28f, 0.28f, 1}, 0.55f,
                    {0.42f, 0.42f, 0.46f, 1}, 40, 320)},
    {// Lakeside
     .ground = {0.30f, 0.52f, 0.26f, 1},
     .groundPatch = {0.40f, 0.56f, 0.28f, 1},
     .soilTop = {0.40f, 0.32f, 0.22f, 1},
     .soilDeep = {0.24f, 0.20f, 0.14f, 1},
     .ridge = {0.26f, 0.40f, 0.30f, 1},
     .scenery = Scenery::Water,
     .foliage = {0.50f, 0.60f, 0.30f, 1},
     .trunk = {0.20f, 0.40f, 0.62f, 1},
     .sky = MakeSky({0.34f, 0.44f, 0.58f, 1}, {0.66f, 0.74f, 0.80f, 1}, {0.26f, 0.36f, 0.40f, 1}, 0.6f,
                    {0.40f, 0.44f, 0.50f, 1}, 50, 380)},
    {// Marsh
     .ground = {0.30f, 0.32f, 0.16f, 1},
     .groundPatch = {0.22f, 0.26f, 0.14f, 1},
     .soilTop = {0.24f, 0.20f, 0.12f, 1},
     .soilDeep = {0.14f, 0.12f, 0.08f, 1},
     .ridge = {0.22f, 0.26f, 0.18f, 1},
     .scenery = Scenery::DeadTrees,
     .foliage = {0.20f, 0.24f, 0.20f, 1},
     .trunk = {0.24f, 0.20f, 0.16f, 1},
     .sky = MakeSky({0.30f, 0.34f, 0.30f, 1}, {0.56f, 0.60f, 0.52f, 1}, {0.24f, 0.26f, 0.20f, 1}, 0.5f,
                    {0.38f, 0.40f, 0.36f, 1}, 25, 220)},
    {// Canyon
     .ground = {0.72f, 0.44f, 0.26f, 1},
     .groundPatch = {0.80f, 0.56f, 0.34f, 1},
     .soilTop = {0.62f, 0.34f, 0.20f, 1},
     .soilDeep = {0.40f, 0.20f, 0.12f, 1},
     .ridge = {0.66f, 0.34f, 0.20f, 1},
     .scenery = Scenery::Mesas,
     .foliage = {0.70f, 0.36f, 0.22f, 1},
     .trunk = {0.56f, 0.28f, 0.18f, 1},
     .sky = MakeSky({0.10f, 0.32f, 0.78f, 1}, {0.90f, 0.78f, 0.62f, 1}, {0.60f, 0.40f, 0.30f, 1}, 1.1f,
                    {0.50f, 0.42f, 0.38f, 1}, 100, 600)},
}};

// Null for the meadow and for unknown numbers, which callers must test. Place 3 gives element 2,
// AutumnPark. The row lives as long as the program, so the pointer may be kept.
const Palette* Find(int place) {
    if (place < MeshPlaces::kFirstPlace || place > MeshPlaces::kLastPlace) return nullptr;
    return &kPlaces[static_cast<std::size_t>(place - MeshPlaces::kFirstPlace)];
}

// The range, where a chased arrow can take the camera, and the side view's line of sight stay clear,
// as on the meadow.
bool Blocked(float x, float z) { return x > -100 && x < 95 && std::abs(z) < 45; }

// Two noises at different scales: one about 50 units wide blends the two ground colours, the other
// about 8 units wide varies the brightness, from 0.9 where it is 0 to 1.06 where it is 1. The
// second has its own seed so that the two patterns do not follow each other.
Mesh Ground(const Palette& p, std::uint32_t seed) {
    return MeshKit::Ground(1400.0f, 40, [&](const Vector3& at) {
        const float patches = MeshKit::Noise(at.x / 50.0f, at.z / 50.0f, seed);
        const float mottle = MeshKit::Noise(at.x / 8.0f, at.z / 8.0f, seed + 7);
        return MeshKit::Shade(MeshKit::Mix(p.ground, p.groundPatch, patches), 0.9f + 0.16f * mottle);
    });
}

// What the side view sees below the horizon: the top layer over the soil, in front of the range.
Mesh Bank(const Palette& p) { return MeshKit::GroundCut(MeshKit::Shade(p.ground, 0.9f), p.soilTop, p.soilDeep); }

// A row of 14 mounds, from x = -160 to 204 before the jitter. Neighbouring centres are at most 40
// apart (28 plus 6 each way) while the mounds are scaled by at least 36 across, which keeps the
// row closed.
Mesh Ridge(const Palette& p, std::uint32_t seed) {
    MeshBuilder b;
    MeshKit::Scatter s(seed);
    const bool high = p.scenery == Scenery::Mesas || p.scenery == Scenery::Conifers;
    int mounds = 0;
    for (float x = -160.0f; x <= 220.0f; x += 28.0f) {
        if (mounds++ % 3 == 0) b.EndPart();  // a few mounds together: each is a sliver of the view
        const Vector3 size{s.Range(36.0f, 50.0f), s.Range(18.0f, 24.0f), s.Range(30.0f, 45.0f)};
        const float top = s.Range(2.5f, 6.5f) * (high ? 1.6f : 1.0f);
        // Most of a mound is sunk below the ground so that only a low, broad cap shows. With top 5
        // and size.y 20 its origin lies at y = -15, and a point one unit up in the unscaled mound
        // lands at y = 5.
        const Vector3 at{x + s.Range(-6.0f, 6.0f), top - size.y, s.Range(190.0f, 230.0f)};
        b.Add(MeshKit::Mound(top, size.y, 16, 3), MeshKit::Pose(at, {0, 0, 0}, size),
              MeshKit::Shade(p.ridge, s.Range(0.85f, 1.05f)));
    }
    return b.Take();
}

// Takes no random numbers, so conifers of one height are alike. Sizes are shares of the height;
// the trunk's radius is 0.18 at height 8.
void AddConifer(MeshBuilder& b, const Palette& p, const Vector3& at, float height, bool snowy) {
    b.Add(MeshBuilder::Cylinder(0.18f * height / 8, height * 0.3f, 6, MeshKit::kTrunkCaps),
          MeshKit::Pose(at + Vector3(0, height * 0.15f, 0)), p.trunk);
    // Three cones, each narrower than the one below (0.26, 0.20 and 0.14 of the height). Their
    // centres are 0.22 of the height apart and each is 0.42 tall, so they overlap and leave no
    // gaps. The turn of 40 degrees a tier keeps their facets from lining up, and snow lies on the
    // top one only.
    for (int i = 0; i < 3; ++i) {
        const float t = static_cast<float>(i);
        const Color needles =
            snowy && i == 2 ? Color{0.92f, 0.94f, 0.98f, 1} : MeshKit::Shade(p.foliage, 0.9f + 0.08f * t);
        b.Add(MeshBuilder::Cone(height * (0.26f - 0.06f * t), height * 0.42f, MeshKit::kConeSegments),
              MeshKit::Pose(at + Vector3(0, height * (0.22f + 0.22f * t), 0), {0, 40.0f * t, 0}), needles);
    }
}

void AddBroadleaf(MeshBuilder& b, const Palette& p, const Vector3& at, float height, MeshKit::Scatter& s) {
    b.Add(MeshBuilder::Cylinder(0.22f * height / 7, height * 0.5f, 6, MeshKit::kTrunkCaps),
          MeshKit::Pose(at + Vector3(0, height * 0.25f, 0)), p.trunk);
    // Four overlapping balls make the crown. Each is offset, sized and tinted by its own draws,
    // and the blend towards red stops at 0.7 so that some of the place's own foliage colour
    // remains.
    for (int i = 0; i < 4; ++i) {
        const Vector3 offset{s.Range(-0.18f, 0.18f) * height, height * s.Range(0.55f, 0.78f),
                             s.Range(-0.18f, 0.18f) * height};
        const float r = height * s.Range(0.2f, 0.28f);
        // Autumn crowns mix orange, red and yellow.
        const Color leaves = MeshKit::Mix(p.foliage, {0.80f, 0.16f, 0.08f, 1}, s.Range(0.0f, 0.7f));
        b.Add(MeshBuilder::Sphere(1.0f, MeshKit::kCrownSegments, MeshKit::kCrownRings),
              MeshKit::Pose(at + offset, {0, 0, 0}, {r, r * 0.85f, r}), MeshKit::Shade(leaves, s.Range(0.85f, 1.1f)));
    }
}

// The trunk's thickness is fixed, unlike the other trees', so a taller one looks thinner. The bare
// branches leave its upper half at 50 degrees, each turned a random way round.
void AddDeadTree(MeshBuilder& b, const Palette& p, const Vector3& at, float height, MeshKit::Scatter& s) {
    b.Add(MeshBuilder::Cylinder(0.12f, height, 6, MeshKit::kTrunkCaps),
          MeshKit::Pose(at + Vector3(0, height * 0.5f, 0), {s.Range(-6.0f, 6.0f), 0, 0}), p.trunk);
    for (int i = 0; i < 3; ++i)
        b.Add(MeshBuilder::Cylinder(0.05f, height * 0.35f, 5, MeshKit::kTrunkCaps),
              MeshKit::Pose(at + Vector3(0, height * s.Range(0.5f, 0.85f), 0), {0, s.Range(0.0f, 360.0f), 50}),
              p.trunk);
}

// Scenery where the first-person view looks (behind the target, beside and behind the archer), and low
// pieces behind the range that the side view shows at their true size.
Mesh SceneryOf(const Palette& p, std::uint32_t seed) {
    MeshBuilder b;
    MeshKit::Scatter s(seed);
    const Vector3 groves[] = {{-120, 0, -30}, {-125, 0, 30}, {-60, 0, 68}, {-140, 0, -4}, {30, 0, -64},
                              {-10, 0, -66},  {70, 0, -62},  {120, 0, 22}, {8, 0, 53},    {46, 0, 53}};
    for (const Vector3& centre : groves) {
        // True for the two groves at z = 53 only; the one at z = 68 lies beyond the band and gets
        // full height.
        const bool near = centre.z > 45 && centre.z < 60;  // the side view's groves stay low
        for (int i = 0; i < 7; ++i) {
            const Vector3 at = centre + Vector3{s.Range(-12.0f, 12.0f), 0, s.Range(-8.0f, 8.0f)};
            // The centres above already keep the jittered points out: the closest, z = 53 less 8,
            // is 45, just outside the strip. This guards a grove that is moved or spread wider.
            // The position is drawn before the test, so a skipped piece still uses up two numbers.
            if (Blocked(at.x, at.z)) continue;
            const float height = near ? s.Range(4.0f, 6.5f) : s.Range(7.0f, 13.0f);
            switch (p.scenery) {
                case Scenery::Conifers:
                    // Snow is told from the ground's blue: Snowfield has 0.98, ForestEdge 0.16. A
                    // bright bluish ground given to another conifer place would whiten its tree
                    // tops too.
                    AddConifer(b, p, at, height, p.ground.b > 0.9f);
                    break;
                case Scenery::Broadleaves:
                    AddBroadleaf(b, p, at, height, s);
                    break;
                case Scenery::DeadTrees:
                    AddDeadTree(b, p, at, height * 0.8f, s);
                    break;
                case Scenery::Rocks:
                case Scenery::Water: {
                    // Rocks are sized by r, not by height. The centre is raised 0.3 r while the
                    // half height is 0.8 r, which beds the stone in the ground: at r = 2 it
                    // reaches from y = -1.0 to 2.2.
                    const float r = s.Range(0.6f, 2.2f);
                    const Color stone = p.scenery == Scenery::Rocks ? p.foliage : Color{0.55f, 0.55f, 0.52f, 1};
                    b.Add(MeshBuilder::Sphere(1.0f, 8, 5),
                          MeshKit::Pose(at + Vector3(0, r * 0.3f, 0), {0, s.Range(0.0f, 90.0f), 0},
                                        {r * 1.3f, r * 0.8f, r}),
                          MeshKit::Shade(stone, s.Range(0.8f, 1.1f)));
                    break;
                }
                case Scenery::Mesas: {
                    // The braces fix the order of the draws, width before depth. Mesas come out
                    // 2.4 to 3.9 high in the near groves and 11.2 to 20.8 elsewhere.
                    const Vector3 size{s.Range(3.0f, 7.0f), height * (near ? 0.6f : 1.6f), s.Range(3.0f, 7.0f)};
                    b.Add(MeshBuilder::Box(size),
                          MeshKit::Pose(at + Vector3(0, size.y * 0.5f, 0), {0, s.Range(0.0f, 90.0f), 0}),
                          MeshKit::Shade(p.foliage, s.Range(0.8f, 1.1f)));
                    break;
                }
            }
        }
        // Closes one part per grove; the water and reeds added after the last grove are gathered
        // apart from the trees and stones.
        b.EndPart();
    }
    if (p.scenery == Scenery::Water || p.scenery == Scenery::DeadTrees) {
        // Open water: a lake behind the range on the lakeside, dark pools around the marsh.
        const Color water = p.scenery == Scenery::Water ? p.trunk : Color{0.16f, 0.22f, 0.20f, 1};
        struct Pool {
            Vector3 at;
            float radius;
        };
        // The height of 0.03 keeps the water from flickering against the ground at y = 0. The
        // discs are stretched 1.6 times along x, so the lake spans x = -68 to 108, and its near
        // shore just touches z = 45, where the clear strip ends.
        const Pool lake[] = {{{20, 0.03f, 100}, 55}};
        const Pool pools[] = {{{-70, 0.03f, 40}, 14}, {{110, 0.03f, -40}, 14}, {{30, 0.03f, 45}, 10}};
        const bool isLake = p.scenery == Scenery::Water;
        // The two arrays differ in length and so in type; as spans they can share one conditional.
        for (const Pool& pool : isLake ? std::span<const Pool>(lake) : std::span<const Pool>(pools))
            b.Add(MeshBuilder::Disc(pool.radius, 32), MeshKit::Pose(pool.at, {0, 0, 0}, {1.6f, 1, 1}), water);
        // Reeds along the near shore, low enough to keep the range in sight.
        for (int i = 0; i < 60; ++i) {
            const Vector3 at{s.Range(-20.0f, 80.0f), 0, s.Range(45.0f, 51.0f)};
            b.Add(MeshBuilder::Cylinder(0.03f, 1.2f, 4, MeshKit::kTrunkCaps),
                  MeshKit::Pose(at + Vector3(0, 0.6f, 0), {s.Range(-8.0f, 8.0f), 0, 0}),
                  MeshKit::Shade(p.foliage, s.Range(0.8f, 1.1f)));
        }
    }
    return b.Take();
}

}  // namespace

// The parts come in a fixed order under fixed names, and the branch that skips drawing must list
// the same four names in the same order as the full build.
std::vector<MeshPlaces::Part> MeshPlaces::Build(int place) {
    std::vector<Part> parts;
    const Palette* p = Find(place);
    if (!p) return parts;
    // In a process that never draws, the parts keep their names only.
    if (!Meshes::sceneryBuilt()) {
        for (const char* name : {"Ground", "Bank", "Ridge", "Scenery"}) parts.push_back({name, Mesh{}});
        return parts;
    }
    // Seeds of neighbouring places are 101 apart, more than the small offsets added for the ridge,
    // the scenery and the ground's mottle, so no two places share a seed. Place 2 uses 202, 205,
    // 207 and 209.
    const auto seed = static_cast<std::uint32_t>(place * 101);
    parts.push_back({"Ground", Ground(*p, seed)});
    parts.push_back({"Bank", Bank(*p)});
    parts.push_back({"Ridge", Ridge(*p, seed + 3)});
    parts.push_back({"Scenery", SceneryOf(*p, seed + 5)});
    return parts;
}

// Works whether or not scenery is built, as the skies are made with the table. The meadow and
// unknown numbers get a default Environment.
Environment MeshPlaces::Sky(int place) {
    const Palette* p = Find(place);
    return p ? p->sky : Environment{};
}

// Asks Find first because Places::Of falls back to row 0: without the test, Name(9) would answer
// "Meadow". Place 0 also gives an empty name here.
const char* MeshPlaces::Name(int place) { return Find(place) ? Places::Of(place).name : ""; }

}  // namespace yc
