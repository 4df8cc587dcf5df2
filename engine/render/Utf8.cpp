/*
 * Decodes one code point by reading the sequence length from the lead byte, then checking the
 * remaining bytes and the resulting value. Each path moves offset forward by at least one, so a
 * loop over the text ends.
 */
#include "engine/render/Utf8.h"

namespace yc {

char32_t Utf8::Next(std::string_view text, std::size_t& offset) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(offset);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++offset;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07;
    } else {
        ++offset;
        return kReplacement;
    }
    if (offset + extra >= text.size()) {  // cut off at the end of the text
        ++offset;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        if ((byte(offset + i) & 0xC0) != 0x80) {
            ++offset;  // resynchronise on the next byte, which may start a valid sequence
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (byte(offset + i) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms such as C0 80, surrogates and values past 0x10FFFF are skipped whole and give
    // a single mark.
    offset += extra + 1;
    if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

}  // namespace yc
