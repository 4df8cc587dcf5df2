/*
 * Serves text measurements and glyph images from caches, asking the face only on a miss. Advances
 * and kerning last as long as the font, while images are dropped once the atlas's revision has
 * changed, which another font sharing that atlas can cause. Glyph therefore checks the revision
 * before its lookup and again after rendering.
 */
#include "engine/render/Font.h"

namespace yc {

std::unique_ptr<Font> Font::Open(FontFace& face, int sizePx, GlyphAtlas& atlas, std::string& whyNot) {
    // Sizing comes first, because the constructor reads the line height and would get 0 from a
    // face that refused the size.
    if (!face.UseSize(sizePx, whyNot)) return nullptr;
    return std::unique_ptr<Font>(new Font(face, sizePx, atlas));
}

Font::Font(FontFace& face, int sizePx, GlyphAtlas& atlas)
    : face_(face),
      sizePx_(sizePx),
      lineHeight_(face.LineSkip(sizePx)),
      atlas_(atlas),
      atlasRevision_(atlas.Revision()) {}

float Font::Advance(char32_t codepoint) {
    // No revision check is needed: a reset makes the image's place in the atlas stale, not its
    // advance.
    if (codepoint < 128 && asciiReady_[codepoint]) return ascii_[codepoint].advance;
    const auto found = advances_.find(codepoint);
    if (found != advances_.end()) return found->second;
    const float advance = face_.Advance(sizePx_, codepoint);
    advances_.emplace(codepoint, advance);
    return advance;
}

float Font::Kerning(char32_t left, char32_t right) {
    // Widening before the shift keeps left's bits: 'A' then 'V' gives 0x4100000056, and the
    // reverse order a different key.
    const std::uint64_t pair = static_cast<std::uint64_t>(left) << 32 | right;
    const auto found = kerning_.find(pair);
    if (found != kerning_.end()) return found->second;
    const float kerning = face_.Kerning(sizePx_, left, right);
    kerning_.emplace(pair, kerning);
    return kerning;
}

void Font::ForgetImagesIfAtlasReset() {
    if (atlas_.Revision() == atlasRevision_) return;
    asciiReady_.fill(false);
    others_.clear();
    atlasRevision_ = atlas_.Revision();
}

GlyphImage* Font::Cached(char32_t codepoint) {
    ForgetImagesIfAtlasReset();
    if (codepoint < 128) return asciiReady_[codepoint] ? &ascii_[codepoint] : nullptr;
    const auto found = others_.find(codepoint);
    return found == others_.end() ? nullptr : &found->second;
}

const GlyphImage& Font::Glyph(char32_t codepoint) {
    if (GlyphImage* cached = Cached(codepoint)) return *cached;
    const GlyphImage image = face_.Render(sizePx_, codepoint, atlas_);
    // Rendering may have started the atlas over; the images kept so far are then gone, this one is not.
    ForgetImagesIfAtlasReset();
    // Storing waits until after that check, which could otherwise wipe the new entry.
    if (codepoint < 128) {
        ascii_[codepoint] = image;
        asciiReady_[codepoint] = true;
        return ascii_[codepoint];
    }
    return others_[codepoint] = image;
}

}  // namespace yc
