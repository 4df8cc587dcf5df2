#pragma once
// A text label. The text is shown exactly as it is: no markup is interpreted, so a
// player's name or typed input can never change how the label looks.
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextStyle.h"

namespace yc {

class Text : public Graphic {
public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

    std::string text;
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;  // in lines
    // Shrink or grow the font between these sizes so the text fits its rectangle.
    bool bestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    // A rim around every glyph so the label reads on any background; none while transparent.
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 2.0f;  // canvas units
};

// Writes the label only when its text changes, so a label refreshed every frame costs a comparison and
// no copy while its figure stands still. A null label is left alone.
inline void SetText(Text* label, std::string_view text) {
    if (label && label->text != text) label->text.assign(text);
}
inline void SetText(const Ref<Text>& label, std::string_view text) { SetText(label.Get(), text); }

}  // namespace yc
