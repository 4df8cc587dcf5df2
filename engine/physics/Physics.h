#pragma once
// World-wide settings of the 3D simulation.
#include "engine/core/Math.h"

namespace yc {

class Physics {
public:
    // Metres per second squared; pulls every dynamic body whose useGravity is on.
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);

    // World::Reset restores the default.
    static constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};
};

}  // namespace yc
