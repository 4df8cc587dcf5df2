#pragma once
// Finds the UI under a screen point: the topmost graphic with raycastTarget set,
// active and enabled, on an active root canvas. Topmost means drawn last: higher
// canvas sortingOrder first, and within a canvas later siblings before earlier
// ones, children before their parent. A rectangle scaled to nothing is never hit.
#include "engine/core/Math.h"

namespace yc {

class Canvas;
class Graphic;
class Transform;

class GraphicRaycaster {
public:
    static Graphic* Raycast(Vector2 screenPixels);
    static Graphic* Raycast(const Canvas& rootCanvas, Vector2 screenPixels);
    // Whether anything at or below this object could be hit (a graphic with raycastTarget set, on or off):
    // when it moves, the last hit may no longer stand.
    static bool HoldsTarget(const Transform& transform);
};

}  // namespace yc
