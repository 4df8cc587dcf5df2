/*
 * Tracks which ring tiers have been hit, in the controller's own strings and images. A hit finds
 * its tier's slot, restarts the set if that slot is taken, marks and lights it, then counts the
 * finished slots.
 */
#include "game/match/SectorSet.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/match/RingTier.h"
#include "game/shooting/Transformer.h"

namespace yc {

void SectorSet::Reset() {
    // Assigning into the existing strings keeps their storage: no allocation after the first reset.
    sectors_.resize(RingTier::kTierCount);
    for (int slot = 0; slot < RingTier::kTierCount; ++slot)
        sectors_[static_cast<std::size_t>(slot)].assign(RingTier::SlotName(slot));
    for (const Ref<Image>& sprite : sprites_)
        if (Image* image = sprite.Get()) image->color.a = kDimAlpha;
}

bool SectorSet::Hit(int ringScore) {
    // The controller owns this list and it may still be empty; sizing it here keeps the slot index
    // in range.
    if (sectors_.size() != RingTier::kTierCount) Reset();
    const auto slot = static_cast<std::size_t>(RingTier::SectorSlot(ringScore));
    // Reset comes before the mark, so the repeated hit opens the new set: with white and red done,
    // another red leaves only red done.
    if (sectors_[slot] == kDone) Reset();
    sectors_[slot].assign(kDone);
    // A slot without an image still counts towards the set.
    if (slot < sprites_.size())
        if (Image* image = sprites_[slot].Get()) Light(*image);
    return DoneCount() == RingTier::kTierCount;
}

int SectorSet::DoneCount() const {
    int done = 0;
    for (const std::string& s : sectors_) done += s == kDone ? 1 : 0;
    return done;
}

void SectorSet::Light(Image& sprite) {
    if (Transformer* tween = sprite.GetComponent<Transformer>()) tween->ScalePunch({1.2f, 1.2f, 0}, 0.3f, 1, 0, 0);
    sprite.color.a = 1;
}

}  // namespace yc
