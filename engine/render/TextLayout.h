#pragma once
// Places the code points of a UTF-8 text in lines inside a box: explicit line breaks, greedy wrapping at
// spaces (a word wider than the box is broken between letters), horizontal and vertical alignment.
// Positions are whole pixels relative to the box's top-left corner, y down. The layout object keeps its
// buffers between calls, so laying out the same labels every frame does not allocate.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FontMetrics.h"
#include "engine/render/TextStyle.h"

namespace yc {

struct LaidGlyph {
    char32_t codepoint;
    Vector2 pen;  // where the glyph's pen starts: x of its origin, y of its line's top
};

struct LaidLine {
    std::uint32_t firstGlyph, glyphCount;
    float width;  // without trailing spaces
    float top;    // relative to the box
};

class TextLayout {
public:
    // boxWidth bounds the lines when style.wrap is on; boxHeight and the alignments place the block.
    void Layout(std::string_view utf8, FontMetrics& metrics, float boxWidth, float boxHeight, const TextStyle& style);

    const std::vector<LaidGlyph>& Glyphs() const { return glyphs_; }
    const std::vector<LaidLine>& Lines() const { return lines_; }
    // Width of the widest line and height from the first line's top to the last line's bottom.
    Vector2 Size() const { return size_; }

private:
    void BreakLines(FontMetrics& metrics, float maxWidth);
    void EndLine(std::size_t begin, std::size_t end, FontMetrics& metrics);
    void Place(FontMetrics& metrics, float boxWidth, float boxHeight, const TextStyle& style);

    std::vector<char32_t> codepoints_;
    std::vector<float> advances_;
    struct Span {
        std::size_t begin, end;
        float width;
    };
    std::vector<Span> spans_;
    std::vector<LaidGlyph> glyphs_;
    std::vector<LaidLine> lines_;
    Vector2 size_{0.0f};
};

}  // namespace yc
