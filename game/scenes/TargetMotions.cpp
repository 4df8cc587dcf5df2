/*
 * Builds looping position clips and wraps them in animator controllers. Each motion is an offset
 * function of phase, 0 to 1 over one period, which Sweep samples into keyframes around the rest
 * position. Because the keys hold rest plus offset, a controller fits only an object with the rest
 * position it was built for.
 */
#include "game/scenes/TargetMotions.h"

#include <cmath>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace yc {

namespace {

constexpr int kKeysPerSweep = 24;  // linear keys along one sine period: smooth enough to look round
// A sweep of 0.6 s is seen as 6 s at speed 0.1 and as 12 s at 0.05.
constexpr float kModesPeriod = TargetMotions::kModesPeriodSeconds;  // the modes play them at 0.1 or 0.05
constexpr float kLevelSpeed = 0.01f;                                // the level mode's animator speed

// A looping clip that moves the animated object's own local position around rest.
std::shared_ptr<AnimationClip> Sweep(const std::string& name, const Vector3& rest, float period,
                                     Vector3 (*offset)(float phase)) {
    auto clip = std::make_shared<AnimationClip>(name, period, true);
    std::vector<AnimationClip::Keyframe> keys;
    keys.reserve(kKeysPerSweep + 1);
    // The <= gives 25 keys for 24 steps: the last, at phase 1, repeats the first pose, so the loop
    // closes without a jump.
    for (int i = 0; i <= kKeysPerSweep; ++i) {
        const float phase = static_cast<float>(i) / kKeysPerSweep;
        keys.push_back({phase * period, rest + offset(phase)});
    }
    clip->AddTrack("", AnimationClip::Property::LocalPosition, std::move(keys));
    return clip;
}

float Wave(float phase) { return std::sin(phase * 2.0f * Mathf::PI); }

Vector3 UpAndDown(float phase) { return {0, TargetMotions::kUpDownUnits * Wave(phase), 0}; }
Vector3 SideToSideOffset(float phase) { return {0, 0, TargetMotions::kSideUnits * Wave(phase)}; }
Vector3 FrontAndBack(float phase) { return {TargetMotions::kFrontBackUnits * Wave(phase), 0, 0}; }
// At phase 0 the z offset is 1.6 - 1.6 = 0, so the circle starts at rest like the other motions.
// Its centre is therefore 1.6 to one side, and z runs from 0 to -3.2.
Vector3 Circle(float phase) {
    const float a = phase * 2.0f * Mathf::PI;
    return {0, TargetMotions::kUpDownUnits * std::sin(a),
            TargetMotions::kSideUnits * std::cos(a) - TargetMotions::kSideUnits};
}

std::shared_ptr<AnimatorController> Single(const std::string& name, std::shared_ptr<AnimationClip> clip) {
    auto controller = std::make_shared<AnimatorController>(name);
    controller->AddState(name, std::move(clip));
    return controller;
}

// 6 s * 0.01 gives a clip of 0.06 s, which takes 6 s to play at speed 0.01.
constexpr float LevelClipSeconds() { return TargetMotions::kLevelPeriodSeconds * kLevelSpeed; }

}  // namespace

std::shared_ptr<AnimatorController> TargetMotions::Modes(const Vector3& restPosition) {
    auto controller = std::make_shared<AnimatorController>("TargetModes");
    // Still until a mode picks a motion, so a target nobody moves stands where the scene put it.
    controller->AddState("Still", nullptr);
    controller->AddState("target_1", Sweep("target_1", restPosition, kModesPeriod, UpAndDown));
    controller->AddState("target_2", Sweep("target_2", restPosition, kModesPeriod, SideToSideOffset));
    // These two are slower: 0.6 * 1.5 = 0.9 s here and 0.6 * 2 = 1.2 s for the circle.
    controller->AddState("target_3", Sweep("target_3", restPosition, kModesPeriod * 1.5f, FrontAndBack));
    controller->AddState("target_4", Sweep("target_4", restPosition, kModesPeriod * 2.0f, Circle));
    controller->defaultState = "Still";
    return controller;
}

std::shared_ptr<AnimatorController> TargetMotions::UpDown(const Vector3& restPosition) {
    return Single("Anim_Up_Down", Sweep("Up_Down", restPosition, LevelClipSeconds(), UpAndDown));
}

std::shared_ptr<AnimatorController> TargetMotions::SideToSide(const Vector3& restPosition) {
    return Single("Anim_Side_Pose", Sweep("Side_Pose", restPosition, LevelClipSeconds(), SideToSideOffset));
}

std::shared_ptr<AnimatorController> TargetMotions::FrontBack(const Vector3& restPosition) {
    return Single("Anim_Front_Back", Sweep("Front_Back", restPosition, LevelClipSeconds(), FrontAndBack));
}

}  // namespace yc
