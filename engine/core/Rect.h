#pragma once
// An axis-aligned rectangle: (x, y) is the corner with the smallest coordinates,
// then width and height. Which way y runs depends on the user: the UI measures
// from the bottom left, the renderer's screen space and the immediate-mode GUI
// from the top left, as their owners say.
#include <algorithm>

#include "engine/core/Math.h"

namespace yc {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x0, float y0, float w, float h) : x(x0), y(y0), width(w), height(h) {}
    bool operator==(const Rect&) const = default;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Empty() const { return width <= 0 || height <= 0; }
    // Edges count as inside on the minimum side only, so two rects that share an edge never both hold a point.
    bool Contains(const Vector2& p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }

    // The overlap of two rectangles; an empty rectangle (zero size) when they do not overlap.
    Rect Intersect(const Rect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace yc
