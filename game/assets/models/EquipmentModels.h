#pragma once
// The five bows and five arrows of the shop, each its own model: bow 1 and arrow 1 are the plain wooden
// ones every player owns, the others differ in colour, material and shape (recurve tips, a sight, a
// stabiliser, cams; carbon and aluminium shafts, a broadhead, banded shafts). The same meshes are shown
// in the shop's preview and in play. Built on first use and shared, like Meshes.
//
// Bow parts are in the frames of the play scene's bow objects (see MeshBow); arrows lie along +z with
// the play scene's arrow length.
#include <memory>

#include "engine/render/Mesh.h"

namespace yc {

class EquipmentModels {
public:
    using Shared = std::shared_ptr<const Mesh>;
    static constexpr int kItemCount = 5;

    // item is 1 to 5; anything else gives item 1.
    static Shared BowRiser(int item);
    static Shared BowLimb(int item, bool top);
    // The whole bow in one mesh, strung, for the shop's preview: riser, both limbs and the string.
    static Shared BowPreview(int item);
    static Shared Arrow(int item);

    // The name the shop shows for an item.
    static const char* BowName(int item);
    static const char* ArrowName(int item);
};

}  // namespace yc
