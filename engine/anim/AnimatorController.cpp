/*
 * Builds an animator controller's list of states and finds states in it by name, in the order they
 * were added.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationClip.h"

namespace yc {

AnimatorController& AnimatorController::AddState(std::string stateName, std::shared_ptr<AnimationClip> clip,
                                                 float speed) {
    states.push_back({std::move(stateName), std::move(clip), speed});
    return *this;
}

// Of several states with the same name, the first added wins. The pointer leads into states, so
// adding a state can invalidate it.
const AnimatorController::State* AnimatorController::FindState(std::string_view stateName) const {
    for (const State& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorController::State* AnimatorController::entryState() const {
    if (!defaultState.empty())
        if (const State* s = FindState(defaultState)) return s;
    return states.empty() ? nullptr : &states.front();
}

}  // namespace yc
