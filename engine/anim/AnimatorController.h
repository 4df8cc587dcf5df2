#pragma once
// The states an animator can be in, each playing one clip, and the state it starts in.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace yc {

class AnimationClip;

class AnimatorController {
public:
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;  // null plays nothing
        float speed = 1.0f;                   // multiplies the animator's speed
    };

    std::string name;
    std::vector<State> states;
    // Name of the state an animator enters first; empty means the first state.
    std::string defaultState;

    explicit AnimatorController(std::string controllerName = {}) : name(std::move(controllerName)) {}

    AnimatorController& AddState(std::string stateName, std::shared_ptr<AnimationClip> clip, float speed = 1.0f);
    const State* FindState(std::string_view stateName) const;
    // The default state (the first state when defaultState names none), or null when there are no states.
    const State* entryState() const;
};

}  // namespace yc
