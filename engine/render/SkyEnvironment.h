#pragma once
// The sky, sunlight, ambient light and fog of a scene. The first enabled one in the active scene lights
// every camera; a scene without one is drawn under the default daylight of Environment.
#include "engine/core/Behaviour.h"
#include "engine/render/Environment.h"

namespace yc {

class SkyEnvironment : public Behaviour {
public:
    Environment environment;

    // The one that lights the active scene, or null.
    static const SkyEnvironment* Active();
};

}  // namespace yc
