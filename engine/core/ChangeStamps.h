#pragma once
// Counters that grow whenever something a cached result depends on changes, so a system can tell that
// nothing changed since it last looked without walking the scene. They only ever grow; compare them for
// equality. Main thread only, like the objects they watch.
#include <array>
#include <cstdint>
#include <span>

namespace yc {

class Transform;

class ChangeStamps {
public:
    // The pose or parent of a transform the UI layout has walked.
    static std::uint64_t layout() { return layout_; }
    // An object switched on or off, a behaviour enabled or disabled, a component or object added or removed.
    static std::uint64_t activation() { return activation_; }

    // Grows with layout(), except when only the local values of transforms the layout has walked
    // changed: those the layout can put right one by one (a pop-up growing leaves the rest in place).
    static std::uint64_t layoutStructure() { return layoutStructure_; }
    // A transform whose local values changed; `moved` when its local position did, not only its turn
    // or scale (which leave where the layout puts it as it was).
    struct TouchedPose {
        Transform* transform;
        bool moved;
    };
    // The transforms whose local values changed since ClearTouchedPoses, when layoutStructure() did not
    // grow over the same span. Read them only then: a change of structure may have destroyed one.
    static std::span<const TouchedPose> touchedPoses() { return {touchedPoses_.data(), touchedPoseCount_}; }
    static void ClearTouchedPoses() { touchedPoseCount_ = 0; }

    static void TouchLayout() {
        ++layout_;
        ++layoutStructure_;
    }
    static void TouchLayoutPose(Transform& transform, bool moved) {
        ++layout_;
        // A tween that scales and turns the same object reports it once.
        if (touchedPoseCount_ > 0 && touchedPoses_[touchedPoseCount_ - 1].transform == &transform) {
            touchedPoses_[touchedPoseCount_ - 1].moved |= moved;
            return;
        }
        if (touchedPoseCount_ < touchedPoses_.size())
            touchedPoses_[touchedPoseCount_++] = {&transform, moved};
        else
            ++layoutStructure_;  // too many to put right one by one
    }
    static void TouchActivation() { ++activation_; }

private:
    inline static std::uint64_t layout_ = 0;
    inline static std::uint64_t layoutStructure_ = 0;
    inline static std::array<TouchedPose, 32> touchedPoses_{};
    inline static std::size_t touchedPoseCount_ = 0;
    inline static std::uint64_t activation_ = 0;
};

}  // namespace yc
