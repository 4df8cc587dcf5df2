#pragma once
// Settings of the flat (x, y) simulation. Nothing simulates in 2D; the aim preview
// draws its ballistic curve with this gravity, kept apart from the 3D setting.
#include "engine/core/Math.h"

namespace yc {

class Physics2D {
public:
    // Metres per second squared.
    static Vector2 gravity();
    static void SetGravity(const Vector2& gravity);

    // World::Reset restores the default.
    static constexpr Vector2 kDefaultGravity{0.0f, -9.81f};
};

}  // namespace yc
