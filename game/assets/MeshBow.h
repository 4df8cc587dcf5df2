#pragma once
// The bow, in the frames of the play scene's bow objects: +x towards the target, +y up, the string behind
// the grip at -x. The grip sits at the bow's origin; each limb starts at its hinge (the limb object's
// origin) and ends at its string anchor, so a limb bends as a whole when its hinge turns.
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace yc {

struct BowLook {
    Color limb{0.30f, 0.16f, 0.08f, 1};      // laminated wood
    Color limbEdge{0.85f, 0.72f, 0.45f, 1};  // the light stripe along each side
    Color riser{0.22f, 0.12f, 0.07f, 1};
    Color grip{0.08f, 0.08f, 0.09f, 1};
    Color tip{0.92f, 0.90f, 0.84f, 1};  // horn nocks at the string anchors
};

class MeshBow {
public:
    // Where a limb's string anchor sits relative to its hinge (metres, the top limb; the lower one mirrors y).
    static constexpr float kAnchorBack = 0.45f, kAnchorUp = 0.85f;

    static Mesh Grip(const BowLook& look = {});
    // From the hinge to the anchor; top false gives the lower limb (mirrored in y).
    static Mesh Limb(bool top, const BowLook& look = {});
    // A small cap around the string's end, centred on the anchor.
    static Mesh StringAnchor(const BowLook& look = {});
};

}  // namespace yc
