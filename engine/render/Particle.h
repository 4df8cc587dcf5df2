#pragma once
// One drawable particle: a camera-facing square, optionally stretched along its velocity.
#include "engine/core/Math.h"

namespace yc {

struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};  // metres per second; only used for stretching
    float size = 0.1f;       // edge length in metres
    Color color = Color::White();

    bool operator==(const Particle&) const = default;
};

}  // namespace yc
