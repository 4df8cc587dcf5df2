#pragma once
// A keyframed animation of an object and its children. Each track moves one local
// property of one object, named by its path below the animated object ("" is the
// object itself, "LimbTop" a child, "Bow/LimbTop" a grandchild). Values between keys
// are interpolated linearly, Euler angles component by component, so a track can
// turn through more than 180° between two keys.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace yc {

class AnimationClip {
public:
    enum class Property { LocalPosition, LocalEulerAngles, LocalScale };

    struct Keyframe {
        float time = 0;  // seconds from the clip's start
        Vector3 value{0, 0, 0};
    };

    struct Track {
        std::string path;
        Property property = Property::LocalPosition;
        std::vector<Keyframe> keys;  // in ascending time
    };

    std::string name;
    // Seconds; 0 takes the time of the last key.
    float length = 0;
    // A looping clip starts over after length; one that does not holds its last frame.
    bool loop = false;
    std::vector<Track> tracks;

    AnimationClip() = default;
    AnimationClip(std::string clipName, float lengthSeconds, bool looping)
        : name(std::move(clipName)), length(lengthSeconds), loop(looping) {}

    // Adds a track; keys must be in ascending time.
    AnimationClip& AddTrack(std::string path, Property property, std::vector<Keyframe> keys);

    // The clip's length in seconds.
    float duration() const;
    // The value of a track at a time in seconds, held before the first key and after the last.
    static Vector3 Evaluate(const Track& track, float time);
};

}  // namespace yc
