#pragma once
// The rectangle of a UI object, added next to its Transform. It places the object
// inside its parent's rectangle the way UI layouts usually work:
//  - the anchors mark two points of the parent's rectangle, as fractions of it
//    (equal anchors pin the object to one point; 0..1 stretches it with the parent);
//  - the object's size is the anchors' span of the parent plus sizeDelta;
//  - the pivot is the object's own fixed point, as a fraction of its size; the
//    object scales and turns around it;
//  - anchoredPosition is where the pivot sits, relative to the point between the
//    anchors at the pivot's fractions.
// Under a canvas the Transform's local position is driven from these fields once a
// frame (see UILayout); move UI objects through anchoredPosition. The Transform's
// localScale (x, y) and its turn about z still apply.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace yc {

class Canvas;

class RectTransform : public Behaviour {
public:
    enum class Axis { Horizontal, Vertical };
    RectTransform();
    ~RectTransform() override;

    Vector2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rectangle, (0, 0) its bottom left
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};       // fraction of the own rectangle
    Vector2 anchoredPosition{0, 0};  // canvas units
    Vector2 sizeDelta{100, 100};     // canvas units, added to the anchors' span

    // The local rectangle, relative to the pivot, in canvas units. A root canvas's
    // rectangle is the screen measured in canvas units.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }

    // The rectangle's bounds in screen pixels (origin bottom left), scale and turns included.
    Rect GetScreenRect() const;
    // Corners in screen pixels: bottom left, top left, top right, bottom right.
    std::array<Vector2, 4> GetScreenCorners() const;
    bool ContainsScreenPoint(Vector2 screenPixels) const;
    // The point in the local rectangle's space (relative to the pivot) under a screen
    // point; false when the rectangle is scaled to nothing.
    bool ScreenPointToLocalPoint(Vector2 screenPixels, Vector2& local) const;
    // The bounds in canvas units, measured from the root canvas's bottom left.
    Rect GetCanvasRect() const;

    // The root canvas this object is drawn on, or null.
    Canvas* canvas() const;

    // Sets sizeDelta so the rectangle has this size along the axis with the anchors it has.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Shorthand for scene builders.
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchors 0..1 and no size delta: the object covers its parent.
    void Stretch() {
        SetAnchors({0, 0}, {1, 1});
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }

private:
    friend class LayoutWatch;
    int watchIndex_ = -1;  // place in LayoutWatch's list
};

}  // namespace yc
