#pragma once
// An axis-aligned rectangle: x, y of its minimum corner, then width and height.
// Which way y runs depends on who uses it: the UI measures from the bottom left,
// the immediate-mode GUI from the top left, as their owners say.
#include "engine/core/Math.h"

namespace yc {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x0, float y0, float w, float h) : x(x0), y(y0), width(w), height(h) {}

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside on the minimum side only, so two rects that share an edge never both hold a point.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

}  // namespace yc
