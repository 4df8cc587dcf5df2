#include "engine/platform/Handheld.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/input/Gamepad.h"

namespace yc {
namespace {
int count = 0;
float shake = 0;
// Short and light: a tap on the hands, not a buzz.
constexpr float kRumbleStrength = 0.35f, kRumbleSeconds = 0.12f;
}  // namespace

void Handheld::Vibrate() {
    ++count;
    shake = 0.15f;
    Debug::Log("vibrate");
    Gamepad::Rumble(kRumbleStrength, kRumbleSeconds);  // the pad in use, when there is one
}
int Handheld::vibrationCount() { return count; }
float Handheld::shakeSecondsLeft() { return shake; }
void Handheld::Update(float unscaledDeltaSeconds) { shake = std::max(0.0f, shake - unscaledDeltaSeconds); }
void Handheld::Reset() {
    count = 0;
    shake = 0;
}

}  // namespace yc
