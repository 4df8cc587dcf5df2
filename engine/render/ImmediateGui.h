#pragma once
// Drawing calls for the immediate-mode GUI pass: each call adds to this frame's UI batch at once, in
// screen pixels from the top-left corner. Nothing is kept between frames.
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/render/TextStyle.h"
#include "engine/render/TextureHandle.h"

namespace yc {

class FontLibrary;
class UiBatch;

class ImmediateGui {
public:
    // fonts may be null; labels are then not drawn.
    ImmediateGui(UiBatch& batch, FontLibrary* fonts) : batch_(batch), fonts_(fonts) {}

    // The whole texture stretched over rect, tinted.
    void DrawTexture(const Rect& rect, TextureHandle texture, Color tint = Color::White());
    void Box(const Rect& rect, Color color);
    void Label(const Rect& rect, std::string_view utf8, const TextStyle& style = {});

private:
    UiBatch& batch_;
    FontLibrary* fonts_;
};

}  // namespace yc
