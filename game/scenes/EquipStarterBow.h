#pragma once
// On the start panel of a play scene: with nothing equipped the briefing is not
// spoken and Play never appears, and there is no shop in reach yet. This offer
// equips the bow and arrow every player owns from the start (as the shop's first
// equip buttons do) and restarts the scene, so a first run can be played.
#include "engine/core/Behaviour.h"

namespace yc {

class EquipStarterBow : public Behaviour {
public:
    void Start() override;
    void Equip();
};

}  // namespace yc
