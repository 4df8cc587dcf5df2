#pragma once
// The shop's equipment, one row per item: its number, price, the settings key that says it is owned,
// the name the shop shows, the text of its details panel and the look of its model. Bow 1 and arrow 1
// are the plain wooden ones every player owns (no price, no key). The shop, its panels, the models and
// the play scene read these rows; every count of items is this table's.
#include <array>
#include <cstddef>
#include <string_view>

#include "game/assets/MeshArrow.h"
#include "game/assets/MeshBow.h"

namespace yc {

// A bow's model: the colours of its parts and the fittings it carries.
struct BowModelLook {
    BowLook base;  // the plain bow's parts and colours
    bool recurveTips = false;
    bool sight = false;
    bool stabiliser = false;
    bool cams = false;
    Color fitting{0.75f, 0.76f, 0.8f, 1};  // metal parts: sight, rod, cams
};

// An arrow's model: its colours, and what is added to the plain shaft.
struct ArrowModelLook {
    ArrowLook base;  // the plain arrow's size and colours
    bool broadhead = false;
    int bands = 0;  // coloured rings along the shaft
    Color band{1, 1, 1, 1};
};

template <class Look>
struct EquipmentItem {
    int number;                 // 1 up, the number the settings and the shop's names use
    int price;                  // coins; 0 for the item owned from the start
    std::string_view ownedKey;  // the settings key set to 1 once bought; empty for the item owned from the start
    const char* name;
    const char* specs;  // the details panel's text under the name
    Look look;
};

namespace equipment_detail {
template <class Item, std::size_t N>
constexpr std::array<std::string_view, N + 1> OwnedKeys(const std::array<Item, N>& rows) {
    std::array<std::string_view, N + 1> keys{};
    for (std::size_t i = 0; i < N; ++i) keys[i + 1] = rows[i].ownedKey;
    return keys;
}
}  // namespace equipment_detail

class EquipmentCatalogue {
public:
    using BowItem = EquipmentItem<BowModelLook>;
    using ArrowItem = EquipmentItem<ArrowModelLook>;

    // clang-format off
    static constexpr std::array<BowItem, 5> kBows{{
        {.number = 1, .price = 0, .ownedKey = "", .name = "Hunter",
         .specs = "Laminated wood, leather grip.\nThe bow every archer starts with.",
         .look = {}},
        {.number = 2, .price = 5000, .ownedKey = "Bow2", .name = "Ash Recurve",
         .specs = "Pale ash limbs that curl forward at the tips,\nred leather grip.",
         .look = {.base = {.limb = {0.78f, 0.58f, 0.34f, 1},
                              .limbEdge = {0.40f, 0.22f, 0.10f, 1},
                              .riser = {0.52f, 0.30f, 0.14f, 1},
                              .grip = {0.55f, 0.08f, 0.07f, 1},
                              .tip = {0.20f, 0.12f, 0.07f, 1}},
                  .recurveTips = true}},
        {.number = 3, .price = 8000, .ownedKey = "Bow3", .name = "Forest Sight",
         .specs = "Green limbs on a brass riser,\nwith a ring sight for the long lanes.",
         .look = {.base = {.limb = {0.16f, 0.38f, 0.18f, 1},
                              .limbEdge = {0.80f, 0.70f, 0.30f, 1},
                              .riser = {0.72f, 0.56f, 0.20f, 1},
                              .grip = {0.22f, 0.16f, 0.10f, 1},
                              .tip = {0.80f, 0.70f, 0.30f, 1}},
                  .sight = true,
                  .fitting = {0.80f, 0.66f, 0.24f, 1}}},
        {.number = 4, .price = 10000, .ownedKey = "Bow4", .name = "Carbon Target",
         .specs = "Carbon limbs, blue riser,\nsight and a long stabiliser.",
         .look = {.base = {.limb = {0.07f, 0.07f, 0.08f, 1},
                              .limbEdge = {0.70f, 0.72f, 0.76f, 1},
                              .riser = {0.10f, 0.30f, 0.80f, 1},
                              .grip = {0.05f, 0.05f, 0.06f, 1},
                              .tip = {0.70f, 0.72f, 0.76f, 1}},
                  .recurveTips = true,
                  .sight = true,
                  .stabiliser = true}},
        {.number = 5, .price = 12000, .ownedKey = "Bow5", .name = "Royal Compound",
         .specs = "White and gold, with cams at the limb tips,\nsight and stabiliser.",
         .look = {.base = {.limb = {0.94f, 0.93f, 0.90f, 1},
                              .limbEdge = {0.90f, 0.72f, 0.20f, 1},
                              .riser = {0.85f, 0.66f, 0.16f, 1},
                              .grip = {0.35f, 0.10f, 0.45f, 1},
                              .tip = {0.90f, 0.72f, 0.20f, 1}},
                  .sight = true,
                  .stabiliser = true,
                  .cams = true,
                  .fitting = {0.90f, 0.74f, 0.22f, 1}}},
    }};

    static constexpr std::array<ArrowItem, 5> kArrows{{
        {.number = 1, .price = 0, .ownedKey = "", .name = "Wooden",
         .specs = "A cedar shaft with white and red vanes.",
         .look = {}},
        {.number = 2, .price = 5000, .ownedKey = "Arrow2", .name = "Carbon",
         .specs = "A slim black shaft, green vanes, orange nock.",
         .look = {.base = {.shaftRadius = 0.02f,
                              .shaft = {0.08f, 0.08f, 0.09f, 1},
                              .head = {0.55f, 0.57f, 0.62f, 1},
                              .nock = {1.0f, 0.45f, 0.05f, 1},
                              .cockVane = {1.0f, 0.45f, 0.05f, 1},
                              .vane = {0.20f, 0.85f, 0.25f, 1}}}},
        {.number = 3, .price = 8000, .ownedKey = "Arrow3", .name = "Broadhead",
         .specs = "Aluminium shaft, crossed steel blades,\nyellow vanes.",
         .look = {.base = {.shaftRadius = 0.026f,
                              .shaft = {0.62f, 0.70f, 0.80f, 1},
                              .head = {0.85f, 0.86f, 0.90f, 1},
                              .nock = {0.10f, 0.10f, 0.12f, 1},
                              .cockVane = {0.10f, 0.10f, 0.12f, 1},
                              .vane = {0.98f, 0.84f, 0.10f, 1}},
                  .broadhead = true}},
        {.number = 4, .price = 10000, .ownedKey = "Arrow4", .name = "Ember",
         .specs = "A red shaft banded in black,\ngold head and orange vanes.",
         .look = {.base = {.shaftRadius = 0.024f,
                              .shaft = {0.70f, 0.10f, 0.06f, 1},
                              .head = {0.90f, 0.72f, 0.20f, 1},
                              .nock = {0.98f, 0.84f, 0.10f, 1},
                              .cockVane = {0.98f, 0.84f, 0.10f, 1},
                              .vane = {1.0f, 0.50f, 0.08f, 1}},
                  .bands = 3,
                  .band = {0.10f, 0.08f, 0.06f, 1}}},
        {.number = 5, .price = 12000, .ownedKey = "Arrow5", .name = "Royal",
         .specs = "A white shaft with gold bands and head,\npurple vanes and a broadhead.",
         .look = {.base = {.shaftRadius = 0.024f,
                              .shaft = {0.95f, 0.94f, 0.90f, 1},
                              .head = {0.90f, 0.72f, 0.20f, 1},
                              .nock = {0.45f, 0.15f, 0.60f, 1},
                              .cockVane = {0.90f, 0.72f, 0.20f, 1},
                              .vane = {0.45f, 0.15f, 0.60f, 1}},
                  .broadhead = true,
                  .bands = 4,
                  .band = {0.90f, 0.72f, 0.20f, 1}}},
    }};
    // clang-format on

    // Each kind counts its own rows: a sixth bow needs no sixth arrow.
    static constexpr int kBowCount = static_cast<int>(kBows.size());
    static constexpr int kArrowCount = static_cast<int>(kArrows.size());

    static constexpr bool ValidBow(int number) { return number >= 1 && number <= kBowCount; }
    static constexpr bool ValidArrow(int number) { return number >= 1 && number <= kArrowCount; }
    // The row of an item number; anything out of range gives item 1.
    static constexpr const BowItem& Bow(int number) { return kBows[ValidBow(number) ? Index(number) : 0]; }
    static constexpr const ArrowItem& Arrow(int number) { return kArrows[ValidArrow(number) ? Index(number) : 0]; }

    // The settings keys that say an item is bought, by item number (items 0 and 1 have none): the rows'
    // own keys, gathered for the code that walks every key of the store.
    static constexpr auto kBowOwnedKeys = equipment_detail::OwnedKeys(kBows);
    static constexpr auto kArrowOwnedKeys = equipment_detail::OwnedKeys(kArrows);

private:
    static constexpr std::size_t Index(int number) { return static_cast<std::size_t>(number - 1); }
};

namespace equipment_detail {
template <class Item, std::size_t N>
constexpr bool NumberedInOrder(const std::array<Item, N>& rows) {
    for (std::size_t i = 0; i < N; ++i) {
        const Item& r = rows[i];
        const bool first = i == 0;
        if (r.number != static_cast<int>(i) + 1 || (r.price == 0) != first || r.ownedKey.empty() != first) return false;
    }
    return true;
}
}  // namespace equipment_detail

static_assert(equipment_detail::NumberedInOrder(EquipmentCatalogue::kBows) &&
                  equipment_detail::NumberedInOrder(EquipmentCatalogue::kArrows),
              "rows run 1 up; only item 1 is free and has no owned key");

}  // namespace yc
