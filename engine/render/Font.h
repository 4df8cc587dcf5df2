#pragma once
// One pixel size of a FontFace, with its glyphs rendered on first use into a shared GlyphAtlas. It keeps
// every advance, kerning pair and glyph image it has worked out, so laying out and drawing text it has
// seen before asks the face nothing and allocates nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/FontFace.h"
#include "engine/render/FontMetrics.h"
#include "engine/render/GlyphAtlas.h"

namespace yc {

class Font final : public FontMetrics {
public:
    // The face at sizePx (at least 1). Fails with the reason when the face cannot take that size. The face
    // and the atlas must outlive the font.
    static Result<std::unique_ptr<Font>> Open(FontFace& face, int sizePx, GlyphAtlas& atlas);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float Advance(char32_t codepoint) override;
    float Kerning(char32_t left, char32_t right) override;
    float LineHeight() override { return lineHeight_; }
    int SizePx() const { return sizePx_; }

    // The glyph's image in the atlas, rendered now if this is its first use since the atlas was last reset.
    // Code points the face lacks show its missing-glyph box. Valid until the next call.
    const GlyphImage& Glyph(char32_t codepoint);
    // The glyph's outline: its ink spread by widthPx all round, as the glyph drawn moved that far in each of
    // eight directions at `opacity` would cover, for drawing under the glyph in the outline's colour made
    // opaque (the opacity is in the image). Made into the atlas on first use of the glyph at that width and opacity
    // (told apart to a quarter pixel and a twentieth); blank glyphs have none (zero size).
    const GlyphImage& Outline(char32_t codepoint, float widthPx, float opacity = 1.0f);

private:
    Font(FontFace& face, int sizePx, GlyphAtlas& atlas);
    GlyphImage* Cached(char32_t codepoint);
    void ForgetImagesIfAtlasReset();

    FontFace& face_;
    int sizePx_;
    float lineHeight_;
    GlyphAtlas& atlas_;
    std::uint64_t atlasRevision_;
    // Printable ASCII is looked up directly; everything else through the maps.
    std::array<GlyphImage, 128> ascii_{};
    std::array<bool, 128> asciiReady_{};
    std::unordered_map<char32_t, GlyphImage> others_;
    std::unordered_map<std::uint64_t, GlyphImage> outlines_;  // by codepoint, quarter pixels and twentieths
    // Scratch for making outlines, kept for the next one.
    GlyphCoverage coverage_, spread_;
    std::vector<float> spreadSource_, spreadClear_;
    std::unordered_map<char32_t, float> advances_;
    std::unordered_map<std::uint64_t, float> kerning_;  // by (left << 32 | right)
};

}  // namespace yc
