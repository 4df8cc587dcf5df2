#pragma once
// Writes a number into a HUD label (or a spoken line) without building a string on the heap:
// the text goes through a small buffer and into the label's own storage (short texts fit in it).
#include <span>
#include <string_view>

namespace yc {

class Text;

class HudLabel {
public:
    enum class Decimals {
        One,      // one decimal: 12.7, 10.0
        General,  // at most 7 significant digits, no trailing zeros: 12.7, 10
    };

    // label shows prefix followed by value; a null label is left alone.
    static void SetNumber(Text* label, int value, std::string_view prefix = {});
    // label shows value in the given form followed by suffix (" M").
    static void SetNumber(Text* label, float value, Decimals decimals, std::string_view suffix = {});

    // prefix, value and suffix written into `into` (cut short when it does not fit).
    static std::string_view Format(std::span<char> into, std::string_view prefix, int value, std::string_view suffix);
    static std::string_view Format(std::span<char> into, float value, Decimals decimals, std::string_view suffix);
};

}  // namespace yc
