#pragma once
// On every arrow of a play scene (the pooled ones and the copies left in the target): when the copy is
// made it shows the equipped arrow's model, so no arrow is ever drawn without it; with none equipped it
// shows nothing.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

class GameObject;

class ArrowUsed : public Behaviour {
public:
    // The five arrow models, item N at position N - 1; all hidden until this shows the equipped one.
    std::vector<Ref<GameObject>> Arrow;

    void Awake() override;
};

}  // namespace yc
