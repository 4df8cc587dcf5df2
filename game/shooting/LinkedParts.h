#pragma once
// Shows and hides other objects together with its own: the parts of one model that hang under other
// parents (a bow's limbs riding on their hinges while its riser sits on the bow), and what must step
// aside while this is shown (the menu's buttons behind the shop).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

class GameObject;

class LinkedParts : public Behaviour {
public:
    std::vector<Ref<GameObject>> parts;   // shown while this is shown
    std::vector<Ref<GameObject>> hidden;  // hidden while this is shown

    void OnEnable() override { Show(true); }
    void OnDisable() override { Show(false); }

private:
    void Show(bool shown);
};

}  // namespace yc
