#pragma once
// Where UI rectangles are. Every object below a canvas has a rectangle: its
// RectTransform places it inside its parent's rectangle by anchors, pivot,
// anchored position and size; an object without one fills its parent. On top,
// the object's Transform scales it (localScale x, y) and turns it about z.
//
// A Frame is one object's rectangle: its size and pivot in canvas units and the
// 2D affine map from its pivot-relative local space to screen pixels (origin at
// the bottom left). Walking a canvas top-down derives each child's frame from its
// parent's in constant time; Resolve() works one out for a lone object.
#include <glm/mat3x3.hpp>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace yc {

class Canvas;
class Transform;

class UILayout {
public:
    struct Frame {
        Vector2 size{0, 0};  // canvas units
        Vector2 pivot{0.5f, 0.5f};
        glm::mat3 toScreen{1.0f};
        // Pivot position inside the parent's rectangle, relative to the parent's pivot (canvas units).
        Vector2 localPosition{0, 0};
        Canvas* canvas = nullptr;  // the root canvas above; null for objects outside any canvas

        // Local rectangle relative to the pivot.
        Rect rect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    };

    // The frame of a root canvas: it covers the screen, scaled by its scale factor.
    static Frame CanvasFrame(const Canvas& canvas);
    // The frame of child inside parent.
    static Frame ChildFrame(const Frame& parent, const Transform& child);
    // The frame of any object, worked out from its root canvas (or its root object) down.
    static Frame Resolve(const Transform& transform);

    // Screen pixels of a pivot-relative local point, and back. ToLocal fails on a
    // rectangle scaled to nothing.
    static Vector2 ToScreen(const Frame& frame, Vector2 local);
    static bool ToLocal(const Frame& frame, Vector2 screen, Vector2& local);
    static bool Contains(const Frame& frame, Vector2 screen);
    // Corners in screen pixels: bottom left, top left, top right, bottom right.
    static void Corners(const Frame& frame, Vector2 out[4]);
    static Rect ScreenBounds(const Frame& frame);

    // Drives the transforms under a root canvas from their rectangles, so that a
    // UI object's Transform position is its pivot in screen pixels, as renderers
    // and game code that read transforms expect. The canvas's own Transform sits at
    // its pivot on the screen with its scale factor as scale.
    static void SyncTransforms(Canvas& canvas);
    // Puts one transform back where SyncTransforms would, after its own local values changed and
    // nothing else did; `canvases` are the root canvases being laid out.
    static void SyncPose(Transform& transform, const std::vector<Canvas*>& canvases);
    // The same for a transform whose rectangle changed, and everything below it.
    static void SyncSubtree(Transform& transform, const std::vector<Canvas*>& canvases);

    // True when nothing below this object of a canvas is drawn or hit: the object is
    // inactive, or it carries a nested canvas that is switched off.
    static bool HidesSubtree(const Transform& transform);

    // From now on a change to this transform's pose or parent counts as a layout change (ChangeStamps).
    static void Watch(Transform& transform);

    // Deepest hierarchy that Resolve() walks.
    static constexpr int kMaxDepth = 64;
};

}  // namespace yc
