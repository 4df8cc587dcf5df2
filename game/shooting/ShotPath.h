#pragma once
// Where a first-person shot loosed now would go. The arrow leaves its nocked place with the shooter's
// present power along the shooter's forward in the arrow's own axes and falls under 3D gravity, stepped
// as the physics steps it (fixed steps, velocity before position, no drag), and the point it gives is
// taken on the straight piece between two steps, as the arrow's sweep meets a collider: so it is where
// the real arrow goes, not a smooth curve near it.
#include <optional>

#include "engine/core/Math.h"

namespace yc {

class Shooter;

class ShotPath {
public:
    // The nocked arrow's tip and the velocity the shot would give it, in world units and units per second.
    struct Launch {
        Vector3 tip{0};
        Vector3 velocity{0};
    };
    // Nothing when the shooter has no arrow on the bow.
    static std::optional<Launch> FirstPersonLaunch(const Shooter& shooter);

    // Where the tip crosses the plane x = planeX, flying towards -x (the target's face); where it comes
    // down to groundY first, the point on the ground. Nothing when it gets to neither within 10 s.
    static std::optional<Vector3> Landing(const Launch& launch, float planeX, float groundY);

    static constexpr float kLongestFlightSeconds = 10;
};

}  // namespace yc
