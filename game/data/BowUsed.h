#pragma once
// The equipment check of a play scene: on its first frame it shows the equipped bow's model, or stops
// the player with an error panel when nothing is equipped. The arrow is checked first, so a player with
// neither sees only the arrow's panel. The panels offer the way to the shop (scene content).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

class GameObject;

class BowUsed : public Behaviour {
public:
    Ref<GameObject> Bow_Error_Panel;
    Ref<GameObject> Arrow_Error_Panel;
    // The five bow models, item N at position N - 1; all hidden until this shows the equipped one.
    std::vector<Ref<GameObject>> Bow;

    void Start() override;
};

}  // namespace yc
