#pragma once
// Decoding UTF-8 text one code point at a time. Malformed bytes decode as U+FFFD each, so broken text shows
// as replacement marks instead of stopping the layout.
#include <cstddef>
#include <string_view>

namespace yc {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;
    // Decodes the code point starting at text[offset] and moves offset past it. offset < text.size().
    static char32_t Next(std::string_view text, std::size_t& offset);
};

}  // namespace yc
