/*
 * Turns UTF-8 text into positioned glyphs and lines within a box. Layout decodes the text into
 * parallel arrays of codepoints and advances, BreakLines cuts them into index spans that EndLine
 * measures, and Place converts the spans to positions by alignment. Each step reads what the one
 * before it stored, so their order is fixed.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Utf8.h"

namespace yc {
namespace {
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }
}  // namespace

void TextLayout::Layout(std::string_view utf8, FontMetrics& metrics, float boxWidth, float boxHeight,
                        const TextStyle& style) {
    codepoints_.clear();
    advances_.clear();
    for (std::size_t offset = 0; offset < utf8.size();) {
        const char32_t c = Utf8::Next(utf8, offset);
        if (c == U'\r') continue;
        codepoints_.push_back(c);
        // A newline still gets an entry, of zero width, so both arrays share their indices.
        advances_.push_back(c == U'\n' ? 0.0f : metrics.Advance(c));
    }
    const bool wrap = style.wrap && boxWidth > 0;
    // No width exceeds INFINITY, so without wrapping only newlines end a line.
    BreakLines(metrics, wrap ? boxWidth : INFINITY);
    Place(metrics, boxWidth, boxHeight, style);
}

void TextLayout::BreakLines(FontMetrics& metrics, float maxWidth) {
    spans_.clear();
    std::size_t begin = 0;
    std::size_t lastSpace = SIZE_MAX;  // index of the last space of the current line, if any
    float width = 0;
    for (std::size_t i = 0; i < codepoints_.size(); ++i) {
        const char32_t c = codepoints_[i];
        if (c == U'\n') {
            EndLine(begin, i, metrics);
            begin = i + 1, lastSpace = SIZE_MAX, width = 0;
            continue;
        }
        const float step = advances_[i] + (i > begin ? metrics.Kerning(codepoints_[i - 1], c) : 0.0f);
        // Spaces may hang past the edge without causing a break. Requiring i > begin puts at least
        // one character on each line, however narrow the box.
        if (!IsSpace(c) && width + step > maxWidth && i > begin) {
            // With advances of 10, no kerning and maxWidth 50, "ab cdef" overflows at e: the line
            // ends at the space, and c to e start the next with width 30.
            if (lastSpace != SIZE_MAX) {  // break at the last space; the word moves to the next line
                EndLine(begin, lastSpace, metrics);
                begin = lastSpace + 1;
                while (begin < i && IsSpace(codepoints_[begin])) ++begin;
            } else {  // a single word wider than the box: break between its letters
                EndLine(begin, i, metrics);
                begin = i;
            }
            lastSpace = SIZE_MAX;
            width = 0;
            for (std::size_t k = begin; k <= i; ++k) {
                width += advances_[k] + (k > begin ? metrics.Kerning(codepoints_[k - 1], codepoints_[k]) : 0.0f);
            }
            continue;
        }
        if (IsSpace(c)) lastSpace = i;
        width += step;
    }
    // Also runs for empty text or after a final newline, giving an empty last line.
    EndLine(begin, codepoints_.size(), metrics);
}

void TextLayout::EndLine(std::size_t begin, std::size_t end, FontMetrics& metrics) {
    // Trailing spaces do not count towards the width used for alignment, but they stay in the span
    // and still get glyphs.
    std::size_t visibleEnd = end;
    while (visibleEnd > begin && IsSpace(codepoints_[visibleEnd - 1])) --visibleEnd;
    float width = 0;
    for (std::size_t k = begin; k < visibleEnd; ++k) {
        width += advances_[k] + (k > begin ? metrics.Kerning(codepoints_[k - 1], codepoints_[k]) : 0.0f);
    }
    spans_.push_back({begin, end, width});
}

void TextLayout::Place(FontMetrics& metrics, float boxWidth, float boxHeight, const TextStyle& style) {
    glyphs_.clear();
    lines_.clear();
    const float lineHeight = metrics.LineHeight();
    const float pitch = lineHeight * style.lineSpacing;
    // The last line adds its height, not a pitch: three lines of height 20 at spacing 1.5 give 30
    // * 2 + 20 = 80.
    const float blockHeight = spans_.empty() ? 0.0f : pitch * float(spans_.size() - 1) + lineHeight;
    float top = 0;
    if (style.verticalAlign == TextVerticalAlign::Middle) top = (boxHeight - blockHeight) * 0.5f;
    if (style.verticalAlign == TextVerticalAlign::Bottom) top = boxHeight - blockHeight;
    float widest = 0;
    for (std::size_t l = 0; l < spans_.size(); ++l) {
        const Span& s = spans_[l];
        float x = 0;
        if (style.align == TextAlign::Center) x = (boxWidth - s.width) * 0.5f;
        if (style.align == TextAlign::Right) x = boxWidth - s.width;
        // Whole pixels keep the glyphs as crisp as they were rendered.
        const float lineTop = std::round(top + pitch * float(l));
        // Only the start is rounded; fractional advances still add up along the line.
        x = std::round(x);
        const auto first = static_cast<std::uint32_t>(glyphs_.size());
        for (std::size_t k = s.begin; k < s.end; ++k) {
            if (k > s.begin) x += metrics.Kerning(codepoints_[k - 1], codepoints_[k]);
            glyphs_.push_back({codepoints_[k], {x, lineTop}});
            x += advances_[k];
        }
        lines_.push_back({first, static_cast<std::uint32_t>(glyphs_.size()) - first, s.width, lineTop});
        widest = std::max(widest, s.width);
    }
    size_ = {widest, blockHeight};
}

}  // namespace yc
