#pragma once
// The motions of a target assembly, as animator controllers for the animator on the
// object that carries the rings' parent. Clips move that object's own local position
// around its rest position.
//
// Modes(): the four motion states "target_1".."target_4" that Target::SetTargetMode
// picks (up and down, side to side, front and back, a slow circle), starting still.
// UpDown(), SideToSide(), FrontBack(): one looping motion each, as the level mode swaps
// them in. The level mode plays them at speed 0.01, so they are authored a hundred
// times faster than they are meant to be seen: one sweep of kLevelPeriodSeconds at 0.01.
#include <memory>

#include "engine/core/Math.h"

namespace yc {

class AnimatorController;

class TargetMotions {
public:
    static std::shared_ptr<AnimatorController> Modes(const Vector3& restPosition);
    static std::shared_ptr<AnimatorController> UpDown(const Vector3& restPosition);
    static std::shared_ptr<AnimatorController> SideToSide(const Vector3& restPosition);
    static std::shared_ptr<AnimatorController> FrontBack(const Vector3& restPosition);

    static constexpr float kLevelPeriodSeconds = 6;     // at the level mode's speed of 0.01
    static constexpr float kModesPeriodSeconds = 0.6f;  // one sweep of "target_1" and "target_2" at speed 1
    // Peak offsets from rest in world units (3 to the metre): the up-and-down and side-to-side sweeps
    // carry the face most of its own radius (1.83), so the motion shows from the bow, yet an arrow
    // loosed at the rest position still finds the face wherever the sweep has it.
    static constexpr float kUpDownUnits = 1.2f;
    static constexpr float kSideUnits = 1.6f;
    static constexpr float kFrontBackUnits = 3.0f;
};

}  // namespace yc
