#pragma once
// On the copy an arrow leaves in the target: it holds on to the target assembly.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

class GameObject;

class DummyArrowParent : public Behaviour {
public:
    Ref<GameObject> Parent_Object;
    void Start() override;
};

}  // namespace yc
