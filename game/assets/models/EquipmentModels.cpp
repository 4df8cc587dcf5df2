/*
 * Builds the meshes of the catalogue's bows and arrows and hands out shared copies of them. An
 * item number is first brought into the catalogue's range, then used to look in a cache held by
 * the method called; if the slot is empty, the item's look drives a builder that starts from the
 * base mesh and adds the extra shapes the look asks for. The bow preview reuses the riser and limb
 * builders and joins their results, so a change to a part shows there too.
 */
#include "game/assets/models/EquipmentModels.h"

#include <array>

#include "engine/render/MeshBuilder.h"
#include "game/assets/MeshArrow.h"
#include "game/assets/MeshBow.h"
#include "game/assets/MeshKit.h"
#include "game/assets/models/EquipmentCatalogue.h"

namespace yc {

namespace {

constexpr float kHingeY = 0.12f;  // where the limbs meet the riser, as the play scene's bow has them

using Catalogue = EquipmentCatalogue;

const BowModelLook& BowOf(int item) { return Catalogue::Bow(item).look; }
const ArrowModelLook& ArrowOf(int item) { return Catalogue::Arrow(item).look; }

// Must run before the number reaches Cached, which uses item - 1 as an index without checking it:
// item 0 would wrap to a huge index.
int BowNumber(int item) { return Catalogue::ValidBow(item) ? item : 1; }

EquipmentModels::Shared Make(Mesh mesh) { return std::make_shared<const Mesh>(std::move(mesh)); }

Mesh Riser(const BowModelLook& s) {
    MeshBuilder b;
    b.Add(MeshBow::Grip(s.base));
    if (s.sight) {
        // A sight bar reaching towards the target with a ring pin at its end.
        b.Add(MeshBuilder::Box({0.16f, 0.012f, 0.012f}), MeshKit::Pose({0.09f, 0.07f, -0.06f}), s.fitting);
        b.Add(MeshBuilder::Annulus(0.008f, 0.016f, 12), MeshKit::Pose({0.17f, 0.07f, -0.06f}, {0, 0, 90}), s.fitting);
    }
    // The cylinders stand along y, so the quarter turn about z lays them along x. The rod is
    // centred at 0.22 and 0.42 long, so it ends at 0.43, just inside the weight that begins at
    // 0.425.
    if (s.stabiliser) {
        // A long rod forward from below the grip, with a weight at its end.
        b.Add(MeshBuilder::Cylinder(0.008f, 0.42f, 8), MeshKit::Pose({0.22f, -0.1f, -0.035f}, {0, 0, 90}), s.fitting);
        b.Add(MeshBuilder::Cylinder(0.02f, 0.05f, 10), MeshKit::Pose({0.45f, -0.1f, -0.035f}, {0, 0, 90}), s.base.grip);
    }
    return b.Take();
}

Mesh Limb(const BowModelLook& s, bool top) {
    MeshBuilder b;
    b.Add(MeshBow::Limb(top, s.base));
    // Mirrors the lower limb: heights and the tilt of the tip change sign, while the distance back
    // to the string stays the same.
    const float side = top ? 1.0f : -1.0f;
    const Vector3 anchor{-MeshBow::kAnchorBack, MeshBow::kAnchorUp * side, 0};
    if (s.recurveTips)
        // The tip curls forward again past the string's anchor.
        b.Add(MeshBuilder::Box({0.06f, 0.12f, 0.03f}),
              MeshKit::Pose(anchor + Vector3(0.03f, 0.05f * side, 0), {0, 0, -40 * side}), s.base.limb);
    if (s.cams) b.Add(MeshBuilder::Cylinder(0.045f, 0.02f, 16), MeshKit::Pose(anchor, {90, 0, 0}), s.fitting);
    return b.Take();
}

// Limbs are built around their own hinge, so each is moved out to where it meets the riser. The
// string is centred on the bow and must span both hinge offsets as well as both limbs.
Mesh Preview(const BowModelLook& s) {
    MeshBuilder b;
    b.Add(Riser(s));
    b.Add(Limb(s, true), MeshKit::Pose({0, kHingeY, 0}));
    b.Add(Limb(s, false), MeshKit::Pose({0, -kHingeY, 0}));
    const float stringHeight = 2 * (MeshBow::kAnchorUp + kHingeY);
    b.Add(MeshBow::StringAnchor(s.base), MeshKit::Pose({-MeshBow::kAnchorBack, MeshBow::kAnchorUp + kHingeY, 0}));
    b.Add(MeshBow::StringAnchor(s.base), MeshKit::Pose({-MeshBow::kAnchorBack, -MeshBow::kAnchorUp - kHingeY, 0}));
    b.Add(MeshBuilder::Cylinder(0.012f, stringHeight, 6), MeshKit::Pose({-MeshBow::kAnchorBack, 0, 0}),
          {0.93f, 0.92f, 0.86f, 1});
    return b.Take();
}

Mesh ArrowMesh(const ArrowModelLook& s) {
    MeshBuilder b;
    b.Add(MeshArrow::Build(s.base));
    const float half = s.base.length * 0.5f;
    if (s.broadhead)
        // Two crossed blades around the point.
        for (float around : {0.0f, 90.0f})
            b.Add(MeshBuilder::Box({0.003f, 0.05f, 0.07f}), MeshKit::Pose({0, 0, half - 0.045f}, {0, 0, around}),
                  s.base.head);
    // Bands start 0.24 from the tail end and step towards the point: three of them sit at 0.24,
    // 0.275 and 0.31. The slightly larger radius keeps them outside the shaft's surface.
    for (int i = 0; i < s.bands; ++i)
        b.Add(MeshBuilder::Cylinder(s.base.shaftRadius * 1.25f, 0.018f, 10),
              MeshKit::Pose({0, 0, -half + 0.24f + 0.035f * static_cast<float>(i)}, {90, 0, 0}), s.band);
    return b.Take();
}

using BowCache = std::array<EquipmentModels::Shared, Catalogue::kBowCount>;
using ArrowCache = std::array<EquipmentModels::Shared, Catalogue::kArrowCount>;

// item is already a valid number of the cache's kind.
template <std::size_t N, class Build>
EquipmentModels::Shared Cached(std::array<EquipmentModels::Shared, N>& cache, int item, Build build) {
    EquipmentModels::Shared& slot = cache[static_cast<std::size_t>(item - 1)];
    // The builder runs only for an empty slot and before this returns, so the callers' lambdas may
    // capture their locals by reference.
    if (!slot) slot = Make(build());
    return slot;
}

}  // namespace

// Built on the main thread on first use and kept for the life of the process.
EquipmentModels::Shared EquipmentModels::BowRiser(int item) {
    static BowCache cache;
    item = BowNumber(item);
    return Cached(cache, item, [&] { return Riser(BowOf(item)); });
}

EquipmentModels::Shared EquipmentModels::BowLimb(int item, bool top) {
    // Two caches, because the limbs are mirrored: with one, whichever side was asked for first
    // would be returned for both.
    static BowCache tops, bottoms;
    item = BowNumber(item);
    return Cached(top ? tops : bottoms, item, [&] { return Limb(BowOf(item), top); });
}

EquipmentModels::Shared EquipmentModels::BowPreview(int item) {
    static BowCache cache;
    item = BowNumber(item);
    return Cached(cache, item, [&] { return Preview(BowOf(item)); });
}

EquipmentModels::Shared EquipmentModels::Arrow(int item) {
    static ArrowCache cache;
    item = Catalogue::ValidArrow(item) ? item : 1;
    return Cached(cache, item, [&] { return ArrowMesh(ArrowOf(item)); });
}

}  // namespace yc
