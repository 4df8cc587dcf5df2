#pragma once
// Finds the UI under a screen point: the topmost graphic with raycastTarget set,
// active and enabled, on an active root canvas. Topmost means drawn last: higher
// canvas sortingOrder first, and within a canvas later siblings before earlier
// ones, children before their parent. A rectangle scaled to nothing is never hit.
//
// The graphics of the active canvases are kept in a list in that order, made again only
// when an object or component comes, goes or is switched, a transform changes parent or
// the canvases change; a hit test then looks through that list alone, working out the
// rectangles it needs from the RectTransforms as they are.
// Main thread only.
#include "engine/core/Math.h"

namespace yc {

class Graphic;
class Transform;

class GraphicRaycaster {
public:
    static Graphic* Raycast(Vector2 screenPixels);
    // Whether anything at or below this object could be hit (a graphic with raycastTarget set, on or off):
    // when it moves, the last hit may no longer stand.
    static bool HoldsTarget(const Transform& transform);
};

}  // namespace yc
