#pragma once
// The meadow: a wide field of grass around the range, a mown lane from the bow to the target, rolling
// hills on the horizon, trees in groups, a split-rail fence along the back and round hay bales, with its
// own sky. Everything is in world coordinates of the play scene (target at x = 0, bows at x = 34 to 64
// facing -x, the side-view camera at z = -30 looking +z), and keeps clear of the arrow's flight and of
// what the side view must see.
#include "engine/render/Environment.h"
#include "engine/render/Mesh.h"

namespace yc {

class MeshMeadow {
public:
    static Mesh Field();
    // A strip of shorter, lighter grass along x from fromX to toX.
    static Mesh Lane(float fromX, float toX);
    static Mesh Hills();
    // The ground seen in cut from the side view: turf over soil, in front of the range and below the field.
    static Mesh Bank();
    static Mesh Trees();
    static Mesh Fence();
    static Mesh HayBales();
    static Environment Sky();
};

}  // namespace yc
