/*
 * Holds keyframe tracks and samples one at a given time. Evaluate finds its two keys by binary
 * search, so it relies on the ascending order that AddTrack asserts.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/Assert.h"

namespace yc {

AnimationClip& AnimationClip::AddTrack(std::string path, Property property, std::vector<Keyframe> keys) {
    YC_ASSERT(!keys.empty(), "an animation track needs at least one key");
    YC_ASSERT(
        std::is_sorted(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; }),
        "animation keys must be in ascending time");
    tracks.push_back({std::move(path), property, std::move(keys)});
    return *this;
}

// A positive length wins even when keys lie beyond it; with length 0 and no keys the result is 0.
float AnimationClip::duration() const {
    if (length > 0) return length;
    float last = 0;
    for (const Track& t : tracks)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    return last;
}

Vector3 AnimationClip::Evaluate(const Track& track, float time) {
    const auto& keys = track.keys;
    YC_ASSERT(!keys.empty(), "an animation track needs at least one key");
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two returns above leave time strictly between the first and last keys, so next has a key
    // before it. With keys at 1 s and 3 s, time 1.5 gives t = 0.25.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    return glm::mix(a.value, b.value, t);
}

}  // namespace yc
