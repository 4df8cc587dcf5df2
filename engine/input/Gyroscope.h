#pragma once
// The device's attitude sensor. The desktop has none: the attitude is turned by
// the window's tilt keys (the player feeds it) and is the identity otherwise.
#include "engine/core/Math.h"

namespace yc {

class Gyroscope {
public:
    static bool enabled();
    static void SetEnabled(bool enabled);
    static Quaternion attitude();
    static void SetAttitude(const Quaternion& attitude);
    static void Reset();
};

}  // namespace yc
