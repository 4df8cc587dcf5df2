/*
 * Keeps one process-wide enabled flag and attitude, independent of each other: an attitude can be
 * set and read while disabled.
 */
#include "engine/input/Gyroscope.h"

namespace yc {
namespace {
bool gyroEnabled = false;
Quaternion gyroAttitude{1, 0, 0, 0};
}  // namespace

bool Gyroscope::enabled() { return gyroEnabled; }
void Gyroscope::SetEnabled(bool enabled) { gyroEnabled = enabled; }
Quaternion Gyroscope::attitude() { return gyroAttitude; }
// Normalised so readers get a unit rotation; a zero quaternion becomes the identity.
void Gyroscope::SetAttitude(const Quaternion& attitude) { gyroAttitude = glm::normalize(attitude); }
void Gyroscope::Reset() {
    gyroEnabled = false;
    gyroAttitude = Quaternion{1, 0, 0, 0};
}

}  // namespace yc
