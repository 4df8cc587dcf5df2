#pragma once
// Writes a number into a HUD label without building a string on the heap: the digits
// go through a small buffer and into the label's own storage (short texts fit in it).
#include <string_view>

namespace yc {

class Text;

class HudLabel {
public:
    // label shows prefix followed by value; a null label is left alone.
    static void SetNumber(Text* label, int value, std::string_view prefix = {});
};

}  // namespace yc
