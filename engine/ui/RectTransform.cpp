/*
 * Answers questions about the rectangle by resolving its frame through UILayout on each call, and
 * stores no result here. Construction and destruction keep LayoutWatch's list of raw pointers in
 * step with the living objects.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutWatch.h"
#include "engine/ui/UILayout.h"

namespace yc {

RectTransform::RectTransform() { LayoutWatch::Add(*this); }
RectTransform::~RectTransform() { LayoutWatch::Remove(*this); }

Rect RectTransform::rect() const { return UILayout::Resolve(transform()).rect(); }

Rect RectTransform::GetScreenRect() const { return UILayout::ScreenBounds(UILayout::Resolve(transform())); }

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
    std::array<Vector2, 4> corners;
    UILayout::Corners(UILayout::Resolve(transform()), corners.data());
    return corners;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPixels) const {
    return UILayout::Contains(UILayout::Resolve(transform()), screenPixels);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPixels, Vector2& local) const {
    return UILayout::ToLocal(UILayout::Resolve(transform()), screenPixels, local);
}

Rect RectTransform::GetCanvasRect() const {
    const UILayout::Frame frame = UILayout::Resolve(transform());
    const Rect px = UILayout::ScreenBounds(frame);
    // Without a canvas the result stays in screen pixels; at scale 2, 200 by 100 pixels become 100
    // by 50 units.
    const float scale = frame.canvas ? frame.canvas->scaleFactor() : 1.0f;
    return {px.x / scale, px.y / scale, px.width / scale, px.height / scale};
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // Goes on to the top of the hierarchy, so the outermost of nested canvases wins.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const Transform* parent = transform().parent();
    const float parentSize = parent ? UILayout::Resolve(*parent).size[i] : 0.0f;
    // Solves size = anchor span + sizeDelta: for 300 in a 400 wide parent with anchors 0.25 and
    // 0.75, 300 - 200 gives 100. Without a parent the span is 0.
    sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

}  // namespace yc
