/*
 * Assembles addresses by appending to one string. Both public encoders share a byte-wise helper
 * and differ only in how a space is written; Build uses the '+' form for keys and values.
 */
#include "engine/platform/Url.h"

namespace yc {

namespace {
bool Unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

std::string EncodeWith(std::string_view value, bool spaceAsPlus) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char ch : value) {
        // Where char is signed, a byte such as 0xC3 would be negative and index outside kHex;
        // unsigned, it gives "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out += ch;
        } else if (c == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}
}  // namespace

std::string Url::Encode(std::string_view value) { return EncodeWith(value, false); }

std::string Url::EncodeQueryValue(std::string_view value) { return EncodeWith(value, true); }

std::string Url::Build(std::string_view base, std::string_view path, Query query) {
    std::string out(base);
    out += path;
    // The first pair gets '?' and later ones '&', so base and path must not already carry a query.
    char separator = '?';
    for (const auto& [key, value] : query) {
        out += separator;
        out += EncodeQueryValue(key);
        out += '=';
        out += EncodeQueryValue(value);
        separator = '&';
    }
    return out;
}

}  // namespace yc
