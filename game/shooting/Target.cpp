#include "game/shooting/Target.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace yc {

void Target::Start() { thisAnimator = GetComponent<Animator>(); }

void Target::SetTargetMode(int mode_id) {
    if (mode_id < 1 || mode_id > 4) return;
    if (Animator* animator = thisAnimator.Get()) animator->Play("target_" + std::to_string(mode_id));
}

void Target::SetTargetSpeed(float newSpeed) {
    if (Animator* animator = thisAnimator.Get()) animator->speed = newSpeed;
}

}  // namespace yc
