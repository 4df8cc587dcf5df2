#pragma once
// The light, fog and sky of a place. One per scene; the renderer takes it with every camera's draw.
#include "engine/core/Math.h"

namespace yc {

// A vertical gradient over the whole sky, by the elevation of the view direction: top straight up,
// horizon level, bottom straight down. It follows the camera's pitch, so the horizon stays level.
struct SkyGradient {
    Color top{0.28f, 0.50f, 0.85f, 1};
    Color horizon{0.78f, 0.87f, 0.95f, 1};
    Color bottom{0.45f, 0.48f, 0.45f, 1};
    // Above 1 the horizon band narrows; 1 blends linearly with the sine of the elevation.
    float exponent = 1.0f;
    // A soft glow around the sun's direction; its alpha is the strength, 0 for none.
    Color sunGlow{1.0f, 0.95f, 0.8f, 0.0f};

    bool operator==(const SkyGradient&) const = default;
};

// Linear distance fog: nothing at start metres from the camera, all fog colour at end metres.
struct Fog {
    bool enabled = false;
    Color color{0.78f, 0.87f, 0.95f, 1};
    float start = 30.0f;
    float end = 200.0f;

    bool operator==(const Fog&) const = default;
};

struct Environment {
    SkyGradient sky;
    // The direction the sunlight travels, in the world (pointing away from the sun); need not be unit.
    Vector3 sunDirection{0.3f, -1.0f, 0.5f};
    Color sunColor{1.0f, 0.96f, 0.88f, 1};
    float sunIntensity = 1.0f;
    Color ambient{0.38f, 0.40f, 0.45f, 1};
    Fog fog;

    bool operator==(const Environment&) const = default;
};

}  // namespace yc
