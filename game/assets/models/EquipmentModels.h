#pragma once
// The models of the shop's bows and arrows, each built from its catalogue row's look: colours, and
// shapes added to the plain wooden ones (recurve tips, a sight, a stabiliser, cams; a broadhead, banded
// shafts). The same meshes are shown in the shop's preview and in play. Built on first use and shared,
// like Meshes.
//
// Bow parts are in the frames of the play scene's bow objects (see MeshBow); arrows lie along +z with
// the play scene's arrow length.
#include <memory>

#include "engine/render/Mesh.h"
#include "game/assets/models/EquipmentCatalogue.h"

namespace yc {

class EquipmentModels {
public:
    using Shared = std::shared_ptr<const Mesh>;
    static constexpr int kBowCount = EquipmentCatalogue::kBowCount;
    static constexpr int kArrowCount = EquipmentCatalogue::kArrowCount;

    // item is a catalogue number; anything else gives item 1.
    static Shared BowRiser(int item);
    static Shared BowLimb(int item, bool top);
    // The whole bow in one mesh, strung, for the shop's preview: riser, both limbs and the string.
    static Shared BowPreview(int item);
    static Shared Arrow(int item);
};

}  // namespace yc
