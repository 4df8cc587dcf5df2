#pragma once
// Picks one of the four motion patterns of a target assembly and its playback speed.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

class Animator;

class Target : public Behaviour {
public:
    Ref<Animator> thisAnimator;

    // 1..4 play "target_1".."target_4"; any other value leaves the current motion running.
    void SetTargetMode(int mode_id);
    // 1 is the authored speed.
    void SetTargetSpeed(float newSpeed);

    void Start() override;

private:
    // A mode controller may set the motion on the first frame before this target's own
    // Start has run, so the animator is also looked up on first use.
    Animator* animator();
};

}  // namespace yc
