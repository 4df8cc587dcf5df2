#pragma once
// Where and how large the renderer draws a label, for the layout tests that check what a player can read.
#include <string>

#include "engine/core/Rect.h"

namespace yc {
class FontLibrary;
class GameObject;
class Text;
}  // namespace yc

namespace yc::test {

// The smallest glyph height, in screen pixels, that a player can be expected to read.
constexpr float kSmallestGlyphPx = 12;

// "Canvas/Panel/Label": where an object sits in its scene, for messages.
std::string PathOf(const GameObject& object);

// Where the renderer draws a label's glyphs: its rectangle's box, the text measured at the drawn size
// and placed by its alignment; wrapped and truncated text is cut at the box.
Rect GlyphBox(const Text& text, FontLibrary& fonts, float canvasScale);

}  // namespace yc::test
