/*
 * Turns two tables of styles into bow and arrow meshes, built when first asked for and shared
 * afterwards. An item number selects a style, and the builders take a base shape from MeshBow or
 * MeshArrow and add the extras that the style switches on. Each public mesh function keeps its own
 * cache, which Cached fills and reads. The cache has no lock, so these functions must all be
 * called from one thread.
 */
#include "game/assets/models/EquipmentModels.h"

#include <array>

#include "engine/render/MeshBuilder.h"
#include "game/assets/MeshArrow.h"
#include "game/assets/MeshBow.h"
#include "game/assets/MeshKit.h"

namespace yc {

namespace {

constexpr float kHingeY = 0.12f;  // where the limbs meet the riser, as the play scene's bow has them

// Sends anything out of range to item 1, not to the nearest end: 9 gives 1, not 5.
int Clamp(int item) { return item >= 1 && item <= EquipmentModels::kItemCount ? item : 1; }

// The flags add parts to the base bow. They are set by position in the table, so their order here
// matters.
struct BowStyle {
    const char* name;
    BowLook look;
    bool recurveTips = false;
    bool sight = false;
    bool stabiliser = false;
    bool cams = false;
    Color fitting{0.75f, 0.76f, 0.8f, 1};  // metal parts: sight, rod, cams
};

// Row n is item n + 1. Colours not named in a row keep BowLook's defaults, and the first row is
// wholly default. The length must match kItemCount, since Clamp lets through every number up to
// it.
const std::array<BowStyle, 5> kBows{{
    {"Hunter", BowLook{}},
    {"Ash Recurve",
     {.limb = {0.78f, 0.58f, 0.34f, 1},
      .limbEdge = {0.40f, 0.22f, 0.10f, 1},
      .riser = {0.52f, 0.30f, 0.14f, 1},
      .grip = {0.55f, 0.08f, 0.07f, 1},
      .tip = {0.20f, 0.12f, 0.07f, 1}},
     true},
    {"Forest Sight",
     {.limb = {0.16f, 0.38f, 0.18f, 1},
      .limbEdge = {0.80f, 0.70f, 0.30f, 1},
      .riser = {0.72f, 0.56f, 0.20f, 1},
      .grip = {0.22f, 0.16f, 0.10f, 1},
      .tip = {0.80f, 0.70f, 0.30f, 1}},
     false,
     true,
     false,
     false,
     {0.80f, 0.66f, 0.24f, 1}},
    {"Carbon Target",
     {.limb = {0.07f, 0.07f, 0.08f, 1},
      .limbEdge = {0.70f, 0.72f, 0.76f, 1},
      .riser = {0.10f, 0.30f, 0.80f, 1},
      .grip = {0.05f, 0.05f, 0.06f, 1},
      .tip = {0.70f, 0.72f, 0.76f, 1}},
     true,
     true,
     true},
    {"Royal Compound",
     {.limb = {0.94f, 0.93f, 0.90f, 1},
      .limbEdge = {0.90f, 0.72f, 0.20f, 1},
      .riser = {0.85f, 0.66f, 0.16f, 1},
      .grip = {0.35f, 0.10f, 0.45f, 1},
      .tip = {0.90f, 0.72f, 0.20f, 1}},
     false,
     true,
     true,
     true,
     {0.90f, 0.74f, 0.22f, 1}},
}};

struct ArrowStyle {
    const char* name;
    ArrowLook look;
    bool broadhead = false;
    int bands = 0;  // coloured rings along the shaft
    Color band{1, 1, 1, 1};
};

// Follows the same numbering as kBows. Fields left out after look mean no broadhead and no bands.
const std::array<ArrowStyle, 5> kArrows{{
    {"Wooden", ArrowLook{}},
    {"Carbon",
     {.shaftRadius = 0.02f,
      .shaft = {0.08f, 0.08f, 0.09f, 1},
      .head = {0.55f, 0.57f, 0.62f, 1},
      .nock = {1.0f, 0.45f, 0.05f, 1},
      .cockVane = {1.0f, 0.45f, 0.05f, 1},
      .vane = {0.20f, 0.85f, 0.25f, 1}}},
    {"Broadhead",
     {.shaftRadius = 0.026f,
      .shaft = {0.62f, 0.70f, 0.80f, 1},
      .head = {0.85f, 0.86f, 0.90f, 1},
      .nock = {0.10f, 0.10f, 0.12f, 1},
      .cockVane = {0.10f, 0.10f, 0.12f, 1},
      .vane = {0.98f, 0.84f, 0.10f, 1}},
     true},
    {"Ember",
     {.shaftRadius = 0.024f,
      .shaft = {0.70f, 0.10f, 0.06f, 1},
      .head = {0.90f, 0.72f, 0.20f, 1},
      .nock = {0.98f, 0.84f, 0.10f, 1},
      .cockVane = {0.98f, 0.84f, 0.10f, 1},
      .vane = {1.0f, 0.50f, 0.08f, 1}},
     false,
     3,
     {0.10f, 0.08f, 0.06f, 1}},
    {"Royal",
     {.shaftRadius = 0.024f,
      .shaft = {0.95f, 0.94f, 0.90f, 1},
      .head = {0.90f, 0.72f, 0.20f, 1},
      .nock = {0.45f, 0.15f, 0.60f, 1},
      .cockVane = {0.90f, 0.72f, 0.20f, 1},
      .vane = {0.45f, 0.15f, 0.60f, 1}},
     true,
     4,
     {0.90f, 0.72f, 0.20f, 1}},
}};

const BowStyle& BowOf(int item) { return kBows[static_cast<std::size_t>(Clamp(item) - 1)]; }
const ArrowStyle& ArrowOf(int item) { return kArrows[static_cast<std::size_t>(Clamp(item) - 1)]; }

// Moves the mesh in instead of copying it, and makes it const because every user of an item holds
// the same one.
EquipmentModels::Shared Make(Mesh mesh) { return std::make_shared<const Mesh>(std::move(mesh)); }

// The target lies towards +x here. The cylinders stand along y, so the 90 degree turns about z lay
// the rod and its weight along x.
Mesh Riser(const BowStyle& s) {
    MeshBuilder b;
    b.Add(MeshBow::Grip(s.look));
    if (s.sight) {
        // A sight bar reaching towards the target with a ring pin at its end.
        b.Add(MeshBuilder::Box({0.16f, 0.012f, 0.012f}), MeshKit::Pose({0.09f, 0.07f, -0.06f}), s.fitting);
        b.Add(MeshBuilder::Annulus(0.008f, 0.016f, 12), MeshKit::Pose({0.17f, 0.07f, -0.06f}, {0, 0, 90}), s.fitting);
    }
    if (s.stabiliser) {
        // A long rod forward from below the grip, with a weight at its end.
        b.Add(MeshBuilder::Cylinder(0.008f, 0.42f, 8), MeshKit::Pose({0.22f, -0.1f, -0.035f}, {0, 0, 90}), s.fitting);
        // The rod spans x = 0.01 to 0.43 and the weight starts at 0.425, so they overlap slightly
        // and no gap shows.
        b.Add(MeshBuilder::Cylinder(0.02f, 0.05f, 10), MeshKit::Pose({0.45f, -0.1f, -0.035f}, {0, 0, 90}), s.look.grip);
    }
    return b.Take();
}

// Built around the limb's own hinge, not the bow's centre, so whoever places it must add the hinge
// height, as Preview does. Multiplying by side mirrors the extras for the lower limb.
Mesh Limb(const BowStyle& s, bool top) {
    MeshBuilder b;
    b.Add(MeshBow::Limb(top, s.look));
    const float side = top ? 1.0f : -1.0f;
    const Vector3 anchor{-MeshBow::kAnchorBack, MeshBow::kAnchorUp * side, 0};
    if (s.recurveTips)
        // The tip curls forward again past the string's anchor.
        b.Add(MeshBuilder::Box({0.06f, 0.12f, 0.03f}),
              MeshKit::Pose(anchor + Vector3(0.03f, 0.05f * side, 0), {0, 0, -40 * side}), s.look.limb);
    // Turned about x so that the disc lies flat in the plane of the bow, centred where the string
    // is fixed.
    if (s.cams) b.Add(MeshBuilder::Cylinder(0.045f, 0.02f, 16), MeshKit::Pose(anchor, {90, 0, 0}), s.fitting);
    return b.Take();
}

// Poses the parts as a bow at rest. The limbs move out by kHingeY, and the string anchors must
// move by the same amount to stay on the tips.
Mesh Preview(const BowStyle& s) {
    MeshBuilder b;
    b.Add(Riser(s));
    b.Add(Limb(s, true), MeshKit::Pose({0, kHingeY, 0}));
    b.Add(Limb(s, false), MeshKit::Pose({0, -kHingeY, 0}));
    // Twice the distance from the centre to one anchor, so a string centred at 0 ends exactly on
    // both.
    const float stringHeight = 2 * (MeshBow::kAnchorUp + kHingeY);
    b.Add(MeshBow::StringAnchor(s.look), MeshKit::Pose({-MeshBow::kAnchorBack, MeshBow::kAnchorUp + kHingeY, 0}));
    b.Add(MeshBow::StringAnchor(s.look), MeshKit::Pose({-MeshBow::kAnchorBack, -MeshBow::kAnchorUp - kHingeY, 0}));
    b.Add(MeshBuilder::Cylinder(0.012f, stringHeight, 6), MeshKit::Pose({-MeshBow::kAnchorBack, 0, 0}),
          {0.93f, 0.92f, 0.86f, 1});
    return b.Take();
}

Mesh ArrowMesh(const ArrowStyle& s) {
    MeshBuilder b;
    b.Add(MeshArrow::Build(s.look));
    // The arrow is centred on the origin, with its point at +half and its nock end at -half.
    const float half = s.look.length * 0.5f;
    if (s.broadhead)
        // Two crossed blades around the point.
        for (float around : {0.0f, 90.0f})
            b.Add(MeshBuilder::Box({0.003f, 0.05f, 0.07f}), MeshKit::Pose({0, 0, half - 0.045f}, {0, 0, around}),
                  s.look.head);
    // Rings start 0.24 from the nock end and repeat every 0.035. Each is 0.018 long, which leaves
    // 0.017 of shaft between them, and a quarter wider than the shaft so that it stands out.
    for (int i = 0; i < s.bands; ++i)
        b.Add(MeshBuilder::Cylinder(s.look.shaftRadius * 1.25f, 0.018f, 10),
              MeshKit::Pose({0, 0, -half + 0.24f + 0.035f * static_cast<float>(i)}, {90, 0, 0}), s.band);
    return b.Take();
}

// Calls build only while the item's slot is empty. The slot is chosen with the same Clamp as the
// style, so item 9 shares both the slot and the mesh of item 1.
template <class Build>
EquipmentModels::Shared Cached(std::array<EquipmentModels::Shared, 5>& cache, int item, Build build) {
    EquipmentModels::Shared& slot = cache[static_cast<std::size_t>(Clamp(item) - 1)];
    if (!slot) slot = Make(build());
    return slot;
}

}  // namespace

// Built on the main thread on first use and kept for the life of the process.
EquipmentModels::Shared EquipmentModels::BowRiser(int item) {
    static std::array<Shared, 5> cache;
    return Cached(cache, item, [&] { return Riser(BowOf(item)); });
}

EquipmentModels::Shared EquipmentModels::BowLimb(int item, bool top) {
    // The two limbs are different meshes, so each side needs its own cache; with one, whichever
    // was asked for first would be returned for both.
    static std::array<Shared, 5> tops, bottoms;
    return Cached(top ? tops : bottoms, item, [&] { return Limb(BowOf(item), top); });
}

EquipmentModels::Shared EquipmentModels::BowPreview(int item) {
    // The preview is a separate merged mesh, built afresh from the style, and does not fill the
    // riser or limb caches.
    static std::array<Shared, 5> cache;
    return Cached(cache, item, [&] { return Preview(BowOf(item)); });
}

EquipmentModels::Shared EquipmentModels::Arrow(int item) {
    static std::array<Shared, 5> cache;
    return Cached(cache, item, [&] { return ArrowMesh(ArrowOf(item)); });
}

// Names go through the same fallback as the meshes, so an unknown item shows the name that belongs
// to the model displayed.
const char* EquipmentModels::BowName(int item) { return BowOf(item).name; }
const char* EquipmentModels::ArrowName(int item) { return ArrowOf(item).name; }

}  // namespace yc
