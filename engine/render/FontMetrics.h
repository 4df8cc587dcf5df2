#pragma once
// What text layout needs to know of a font, in pixels. Font implements it over a real face; tests can give
// simple fixed metrics.
namespace yc {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // How far the pen moves after drawing the code point.
    virtual float Advance(char32_t codepoint) = 0;
    // Extra pen movement between a pair of code points (usually zero or negative).
    virtual float Kerning(char32_t left, char32_t right) = 0;
    // Distance from one line's top to the next line's top at line spacing 1.
    virtual float LineHeight() = 0;
};

}  // namespace yc
