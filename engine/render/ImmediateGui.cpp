#include "engine/render/ImmediateGui.h"

#include "engine/render/FontLibrary.h"
#include "engine/render/UiBatch.h"

namespace yc {

void ImmediateGui::DrawTexture(const Rect& rect, TextureHandle texture, Color tint) {
    if (!texture) return;  // a missing texture draws nothing rather than a white block
    batch_.AddQuad(rect, tint, texture);
}

void ImmediateGui::Box(const Rect& rect, Color color) { batch_.AddQuad(rect, color); }

void ImmediateGui::Label(const Rect& rect, std::string_view utf8, const TextStyle& style) {
    if (fonts_) batch_.AddText(rect, utf8, style, *fonts_);
}

}  // namespace yc
