#pragma once
// One face at one pixel size, with its glyphs rendered on first use into a shared GlyphAtlas.
// The SDL_ttf font stays behind the pointer; this header names no SDL type.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/FontMetrics.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/core/Rect.h"

namespace yc {

struct GlyphImage {
    Rect uv{};             // in the atlas, v down from its top row (the order the atlas texture is uploaded in)
    Vector2 offset{0.0f};  // from the pen (origin x, line top) to the image's top-left, pixels
    Vector2 size{0.0f};    // pixels; zero for blank glyphs such as the space
    float advance = 0;     // pixels
};

class Font final : public FontMetrics {
public:
    // Opens the face at path at sizePx (at least 1). Null with the reason when the file cannot be used.
    static std::unique_ptr<Font> Open(const std::string& path, int sizePx, GlyphAtlas& atlas, std::string& whyNot);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float Advance(char32_t codepoint) override;
    float Kerning(char32_t left, char32_t right) override;
    float LineHeight() override { return lineHeight_; }
    int SizePx() const { return sizePx_; }

    // The glyph's image in the atlas, rendered now if this is its first use since the atlas was last reset.
    // Code points the face lacks show its missing-glyph box. Valid until the next call.
    const GlyphImage& Glyph(char32_t codepoint);

private:
    struct Face;  // the SDL_ttf handle
    Font(std::unique_ptr<Face> face, int sizePx, GlyphAtlas& atlas);
    GlyphImage Render(char32_t codepoint);
    GlyphImage* Cached(char32_t codepoint);
    void ForgetImagesIfAtlasReset();

    std::unique_ptr<Face> face_;
    int sizePx_;
    float lineHeight_;
    GlyphAtlas& atlas_;
    std::uint64_t atlasRevision_;
    // Printable ASCII is looked up directly; everything else through the map.
    std::array<GlyphImage, 128> ascii_{};
    std::array<bool, 128> asciiReady_{};
    std::unordered_map<char32_t, GlyphImage> others_;
    std::unordered_map<char32_t, float> advances_;
};

}  // namespace yc
