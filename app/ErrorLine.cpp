/*
 * Makes a message fit for one terminal line and prints it to stderr. Escape walks the bytes,
 * copies each valid multi-byte UTF-8 sequence whole, and otherwise handles one byte at a time, as
 * itself or as an escape.
 */
#include "app/ErrorLine.h"

#include <cstdio>

namespace yc {
namespace {

// The length of the valid UTF-8 sequence starting at `at`, or 0 when the bytes there are not one.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    // Where char is signed, bytes from 0x80 up would be negative and miss the ranges below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned min = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, min = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, min = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, min = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which reads up to length bytes.
    if (at + length > text.size()) return 0;
    // Keeps the lead byte's payload bits: c3 a9 gives 3, then (3 << 6) | 0x29 = 0xe9.
    unsigned code = lead & (0x3f >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3f);
    }
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not text.
    if (code < min || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return 0;
    return length;
}

}  // namespace

std::string ErrorLine::Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            if (const std::size_t length = Utf8Length(text, i)) {
                out.append(text.substr(i, length));
                i += length;
                continue;
            }
        }
        // An invalid sequence gives up one byte only, so c3 41 becomes "\xc3A".
        ++i;
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c >= 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void ErrorLine::Print(std::string_view message) {
    // Escaping turns a zero byte into "\x00", so c_str() cannot cut the message short.
    const std::string line = "yewcrest: " + Escape(message) + "\n";
    std::fputs(line.c_str(), stderr);
}

}  // namespace yc
