#pragma once
// How a piece of UI text looks and sits in its rectangle.
#include "engine/core/FontStyle.h"
#include <cstdint>

#include "engine/core/Math.h"

namespace yc {

// FontStyle comes from engine/core/FontStyle.h.
enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVerticalAlign : std::uint8_t { Top, Middle, Bottom };

struct TextStyle {
    FontStyle font = FontStyle::Regular;
    int sizePx = 24;  // the font's pixel size (ascent plus descent, roughly)
    Color color = Color::White();
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wrap = true;          // break lines at spaces (or inside a word too long for a line) to fit the width
    float lineSpacing = 1.0f;  // multiple of the font's line height
    bool clip = true;          // cut glyphs at the rectangle's edges instead of drawing over neighbours
};

}  // namespace yc
