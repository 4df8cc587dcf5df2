#pragma once
// Plays the states of an animator controller on its object and the children its
// clips name. Once a frame, in the animation step after delayed calls and coroutines,
// every active and enabled animator advances by the frame's game time × speed × the
// state's speed (so a time scale of 0 freezes it) and writes the tracked local
// positions, Euler angles and scales. A state entered since the last step is first
// shown at its start.
//
// Assigning another controller to runtimeAnimatorController takes effect at once:
// the animator enters the new controller's default state. Enabling the animator
// again (or its object) starts over from the default state too, unless
// keepStateOnDisable is set.
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

class AnimatorController;
class Transform;

class Animator : public Behaviour {
public:
    std::shared_ptr<AnimatorController> runtimeAnimatorController;
    float speed = 1.0f;  // 1 plays as authored; 0.1 ten times slower
    bool keepStateOnDisable = false;

    // Passed as normalizedTime: keep playing when already in the state, else start it from the beginning.
    static constexpr float kContinue = -std::numeric_limits<float>::infinity();

    // Switches to the named state. An unknown name writes one warning and keeps the
    // current state. normalizedTime (0 the start, 1 the end of the clip) jumps within
    // the state; layer is accepted for familiarity, there is a single layer.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kContinue);

    // The current state's name; empty when there is none.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
    // Time into the current state as a fraction of its clip; passes 1 when the clip has
    // ended or looped (2.5 is half-way through the third loop).
    float normalizedTime() const;
    // Seconds of (speed-scaled) time into the current state.
    float stateTime() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    static constexpr std::size_t kNoState = static_cast<std::size_t>(-1);

    void Step(float deltaSeconds);
    // Enters the default state when the controller was swapped since the last look.
    void FollowController() const;
    void Bind() const;
    void Enter(std::size_t state, float seconds) const;
    void Evaluate();
    float clipDuration() const;

    // A lazily followed view of runtimeAnimatorController, so a swap is seen by the next call.
    mutable std::shared_ptr<AnimatorController> bound_;
    mutable std::size_t state_ = kNoState;
    mutable float time_ = 0.0f;
    mutable bool fresh_ = true;
    mutable bool warnedMissingChild_ = false;
    mutable std::vector<Ref<Transform>> targets_;  // one per track of the current clip
};

}  // namespace yc
