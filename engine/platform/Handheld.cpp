/*
 * Keeps one shared vibration count and one shake countdown, which Vibrate starts and Update runs
 * down.
 */
#include "engine/platform/Handheld.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace yc {
namespace {
int count = 0;
float shake = 0;
}  // namespace

void Handheld::Vibrate() {
    ++count;
    // Restarts the countdown; overlapping vibrations do not add up.
    shake = 0.15f;
    Debug::Log("vibrate");
}
int Handheld::vibrationCount() { return count; }
float Handheld::shakeSecondsLeft() { return shake; }
void Handheld::Update(float unscaledDeltaSeconds) { shake = std::max(0.0f, shake - unscaledDeltaSeconds); }
void Handheld::Reset() {
    count = 0;
    shake = 0;
}

}  // namespace yc
