#pragma once
// Steps every active, enabled animator once a frame, in the order they were enabled.
#include "engine/core/EngineSystem.h"

namespace yc {

class Animator;

class AnimationSystem : public EngineSystem {
public:
    // Registers the one animation system with the world; safe to call again and again.
    static void Install();
    static void Add(Animator& animator);
    static void Remove(Animator& animator);

    void OnAnimate(float deltaSeconds) override;
};

}  // namespace yc
