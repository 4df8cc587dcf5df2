/*
 * Plays one controller state at a time and writes its clip's values into the transforms of the
 * object and its children. Enabling registers the animator with AnimationSystem, whose Step calls
 * advance the time and then pose the targets. Playback calls and queries go through
 * FollowController first, so a replaced runtimeAnimatorController is picked up on the next use.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace yc {
namespace {

// currentStateName returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoStateName;

}  // namespace

void Animator::Play(std::string_view stateName, int /*layer*/, float normalizedTime) {
    FollowController();
    if (!bound_) {
        Debug::LogWarning("Animator on '" + name() + "' has no controller; cannot play state '" +
                          std::string(stateName) + "'");
        return;
    }
    const auto& states = bound_->states;
    std::size_t index = kNoState;
    // The search runs to the end, so of several states with the same name the last one is played.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) index = i;
    if (index == kNoState) {
        Debug::LogWarning("Animator on '" + name() + "': controller '" + bound_->name + "' has no state '" +
                          std::string(stateName) + "'; staying in '" + currentStateName() + "'");
        return;
    }
    // A time that is not finite asks for no particular start: the current state plays on
    // undisturbed, another starts at 0. A finite time always re-enters the state, so 0.25 in a 2 s
    // clip starts at 0.5 s.
    if (!std::isfinite(normalizedTime)) {
        if (index != state_) Enter(index, 0.0f);
        return;
    }
    state_ = index;  // so clipDuration() is the new state's
    Enter(index, normalizedTime * clipDuration());
}

const std::string& Animator::currentStateName() const {
    FollowController();
    if (state_ == kNoState || !bound_) return kNoStateName;
    return bound_->states[state_].name;
}

// Not wrapped for looping clips: 5 s into a 2 s clip gives 2.5. Without a clip it is 0.
float Animator::normalizedTime() const {
    FollowController();
    const float length = clipDuration();
    return length > 0 ? time_ / length : 0.0f;
}

float Animator::stateTime() const {
    FollowController();
    return time_;
}

void Animator::OnEnable() {
    AnimationSystem::Add(*this);
    // With keepStateOnDisable the state and time carry on unless the controller changed; otherwise
    // Bind restarts from the entry state.
    if (keepStateOnDisable)
        FollowController();
    else
        Bind();
}

void Animator::OnDisable() { AnimationSystem::Remove(*this); }

void Animator::Step(float deltaSeconds) {
    FollowController();
    if (state_ == kNoState) return;
    // The first step after Enter shows the start time itself. Entered at 0 with steps of 0.02 s at
    // speed 1, the clip is sampled at 0, then 0.02.
    if (!fresh_) time_ += deltaSeconds * speed * bound_->states[state_].speed;
    fresh_ = false;
    Evaluate();
}

void Animator::FollowController() const {
    // The index check catches a bound controller whose state list has shrunk, which would leave
    // state_ past its end.
    if (bound_ != runtimeAnimatorController || (bound_ && state_ != kNoState && state_ >= bound_->states.size()))
        Bind();
}

void Animator::Bind() const {
    bound_ = runtimeAnimatorController;
    warnedMissingChild_ = false;
    state_ = kNoState;
    if (!bound_) return;
    if (!bound_->defaultState.empty() && !bound_->FindState(bound_->defaultState))
        Debug::LogWarning("Animator controller '" + bound_->name + "' has no default state '" + bound_->defaultState +
                          "'; starting in its first state");
    const AnimatorController::State* entry = bound_->entryState();
    // Leaves state_ at kNoState, which Step and the queries check before indexing the states.
    if (!entry) return;
    Enter(static_cast<std::size_t>(entry - bound_->states.data()), 0.0f);
}

void Animator::Enter(std::size_t state, float seconds) const {
    state_ = state;
    time_ = seconds;
    fresh_ = true;
    // Cleared before resizing, because resize alone would keep the old clip's targets for tracks
    // with the same index.
    targets_.clear();
    const AnimationClip* clip = bound_->states[state].clip.get();
    targets_.resize(clip ? clip->tracks.size() : 0);
}

float Animator::clipDuration() const {
    if (!bound_ || state_ == kNoState) return 0.0f;
    const AnimationClip* clip = bound_->states[state_].clip.get();
    return clip ? clip->duration() : 0.0f;
}

void Animator::Evaluate() {
    const AnimationClip* clip = bound_->states[state_].clip.get();
    if (!clip) return;
    const float length = clip->duration();
    float t = time_;
    if (clip->loop && length > 0) {
        // fmod keeps the sign of the time, so playing backwards needs the shift: with length 2,
        // time 5 gives 1, and -0.5 becomes 1.5.
        t = std::fmod(t, length);
        if (t < 0) t += length;
    } else {
        t = Mathf::Clamp(t, 0.0f, length);  // a clip that does not loop holds its last frame
    }
    // Tracks may have been added to or removed from the clip since Enter sized this cache.
    if (targets_.size() != clip->tracks.size()) targets_.resize(clip->tracks.size());
    for (std::size_t i = 0; i < clip->tracks.size(); ++i) {
        const AnimationClip::Track& track = clip->tracks[i];
        Transform* target = targets_[i].Get();
        if (!target) {
            // Children may be created after the state began; look again until found.
            target = transform().Find(track.path);
            targets_[i] = target;
        }
        if (!target) {
            // One warning per Bind, not one per track or frame; the remaining tracks are still
            // applied.
            if (!warnedMissingChild_)
                Debug::LogWarning("Animator on '" + name() + "': clip '" + clip->name + "' animates '" + track.path +
                                  "', which is not below it");
            warnedMissingChild_ = true;
            continue;
        }
        const Vector3 value = AnimationClip::Evaluate(track, t);
        switch (track.property) {
            case AnimationClip::Property::LocalPosition:
                target->SetLocalPosition(value);
                break;
            case AnimationClip::Property::LocalEulerAngles:
                target->SetLocalEulerAngles(value);
                break;
            case AnimationClip::Property::LocalScale:
                target->SetLocalScale(value);
                break;
        }
    }
}

}  // namespace yc
