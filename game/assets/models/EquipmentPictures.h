#pragma once
// The shop cards' pictures of the bows and arrows, taken from the same models as the shop's turning
// preview, once per item for the life of the process. In a run without a window they stay plain.
#include <memory>

#include "engine/ui/Sprite.h"

namespace yc {

class EquipmentPictures {
public:
    // item is a catalogue number; anything else gives item 1.
    static std::shared_ptr<Sprite> Bow(int item);
    static std::shared_ptr<Sprite> Arrow(int item);
    // The picture's background, which the card's frame around it matches.
    static constexpr Color kBackground{0.24f, 0.27f, 0.3f, 1};
};

}  // namespace yc
