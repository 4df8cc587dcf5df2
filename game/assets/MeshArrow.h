#pragma once
// An arrow along +z, centred on its origin, as long as the play scene's arrow (its tip at +length/2, its
// nock at the back): shaft, steel head, nock, a dark collar just before the nock and three fletching vanes.
// Drawn thicker than a real shaft so that it reads at the distances of the range; the collar rims the nock
// when the arrow is seen end on, stuck in a face of any colour.
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace yc {

struct ArrowLook {
    float length = 1.0f;         // world units
    float shaftRadius = 0.024f;  // world units: a pixel or more across in the side view
    Color shaft{0.55f, 0.36f, 0.18f, 1};
    Color head{0.72f, 0.74f, 0.78f, 1};
    Color nock{0.95f, 0.85f, 0.15f, 1};
    Color cockVane{0.85f, 0.12f, 0.10f, 1};  // the odd vane, away from the bow
    Color vane{0.96f, 0.96f, 0.94f, 1};
    Color collar{0.07f, 0.07f, 0.08f, 1};
};

class MeshArrow {
public:
    static Mesh Build(const ArrowLook& look = {});
};

}  // namespace yc
