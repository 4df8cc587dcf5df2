/*
 * Start caches the animator, and both setters fetch it through animator(), which looks again while
 * the reference is empty. Without an Animator, the setters change nothing.
 */
#include "game/shooting/Target.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace yc {

void Target::Start() { thisAnimator = GetComponent<Animator>(); }

Animator* Target::animator() {
    if (!thisAnimator) thisAnimator = GetComponent<Animator>();
    return thisAnimator.Get();
}

void Target::SetTargetMode(int mode_id) {
    if (mode_id < 1 || mode_id > 4) return;
    if (Animator* a = animator()) a->Play("target_" + std::to_string(mode_id));
}

void Target::SetTargetSpeed(float newSpeed) {
    if (Animator* a = animator()) a->speed = newSpeed;
}

}  // namespace yc
