/*
 * Works out where a label's glyphs land on screen, and names objects by their path for messages.
 * GlyphBox measures the text at its drawn pixel size, then places that size inside the label's
 * screen box by its alignment.
 */
#include "tests/support/DrawnText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace yc::test {

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

Rect GlyphBox(const Text& text, FontLibrary& fonts, float canvasScale) {
    const RectTransform& rect = text.rectTransform();
    const Rect box = rect.GetScreenRect();
    // A best-fit label is drawn at the largest size that fits its box: its glyphs stay inside it.
    if (text.bestFit) return box;
    const std::array<Vector2, 4> corners = rect.GetScreenCorners();
    const float local = rect.rect().height;
    // The object's own scale is what remains once the canvas scale is divided out: 150 px on
    // screen for a local height of 50 on a canvas scale of 2 gives 1.5, so font size 20 is
    // measured at 60 px. A zero height falls back to 1.
    const float ownScale = local > 0 ? glm::length(corners[1] - corners[0]) / (local * canvasScale) : 1.0f;
    const float scale = canvasScale * ownScale;
    TextStyle style;
    style.font = text.fontStyle;
    style.wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    style.lineSpacing = text.lineSpacing;
    const float maxWidth = style.wrap ? box.width : std::numeric_limits<float>::infinity();
    style.sizePx = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
    const Vector2 size = fonts.MeasureText(text.text, style, maxWidth);
    const int anchor = static_cast<int>(text.alignment);
    const int column = anchor % 3, row = anchor / 3;  // 0 upper / left, 1 middle, 2 lower / right
    const float x = box.x + (box.width - size.x) * 0.5f * static_cast<float>(column);
    // Screen y grows upwards, so row 0 touches the top edge. For a box at y 100 of height 40 and
    // text 10 high, the rows give 130, 115 and 100.
    const float y = box.yMax() - size.y - (box.height - size.y) * 0.5f * static_cast<float>(row);
    Rect glyphs{x, y, size.x, size.y};
    if (style.wrap && text.verticalOverflow == VerticalWrapMode::Truncate) glyphs = glyphs.Intersect(box);
    return glyphs;
}

}  // namespace yc::test
