/*
 * Keeps one list of enabled animators, shared by Add, Remove and OnAnimate, and steps them in list
 * order.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace yc {
namespace {

std::vector<Ref<Animator>>& Enabled() {
    static std::vector<Ref<Animator>> animators;
    return animators;
}

}  // namespace

void AnimationSystem::Install() {
    static AnimationSystem system;
    World::Get().RegisterSystem(&system);  // registering twice changes nothing
}

void AnimationSystem::Add(Animator& animator) {
    Install();
    auto& enabled = Enabled();
    // A second entry for the same animator would step it twice a frame, so its clip would run at
    // double speed.
    if (std::find(enabled.begin(), enabled.end(), &animator) == enabled.end()) enabled.emplace_back(animator);
}

void AnimationSystem::Remove(Animator& animator) { std::erase(Enabled(), Ref<Animator>(&animator)); }

void AnimationSystem::OnAnimate(float deltaSeconds) {
    auto& enabled = Enabled();
    // Dropping dead references first lets the loop use Get() without a null check. Nothing reached
    // from Step may add or remove animators, as that would change the list being walked.
    std::erase_if(enabled, [](const Ref<Animator>& a) { return !a; });
    for (const Ref<Animator>& ref : enabled)
        if (Animator* a = ref.Get(); a->isActiveAndEnabled()) a->Step(deltaSeconds);
}

}  // namespace yc
