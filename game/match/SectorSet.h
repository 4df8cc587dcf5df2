#pragma once
// The sector collection of the level and two-player modes: one slot per ring tier,
// shown by one HUD image each. A hit marks its tier's slot "done"; hitting a tier
// already done starts a new set first; five different tiers in a row complete the
// set, which the mode pays with extra arrows. The slots and images are the
// controller's own fields (Sectors, sectorSprites); this class holds references.
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace yc {

class Image;

class SectorSet {
public:
    SectorSet(std::vector<std::string>& sectors, std::vector<Ref<Image>>& sectorSprites)
        : sectors_(sectors), sprites_(sectorSprites) {}
    SectorSet(const SectorSet&) = delete;
    SectorSet& operator=(const SectorSet&) = delete;

    static constexpr const char* kDone = "done";
    static constexpr float kDimAlpha = 0.5f;

    // A fresh list ("white", "black", "blue", "red", "yellow") and every image dimmed.
    void Reset();
    // Marks the hit's slot and lights its image; true when this hit completed all five.
    // The slots stay "done" after a completed set, so the next hit starts a new one.
    bool Hit(int ringScore);
    int DoneCount() const;

    // The pulse and full alpha of a slot's image when its tier is hit.
    static void Light(Image& sprite);

private:
    std::vector<std::string>& sectors_;
    std::vector<Ref<Image>>& sprites_;
};

}  // namespace yc
