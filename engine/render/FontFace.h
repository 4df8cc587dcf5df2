#pragma once
// One font file, opened once and shared by every pixel size drawn from it. Each call names the size it
// wants and the face is set to it first, so the per-size Fonts take turns on it; they keep what they have
// measured and rendered, which makes switching rare after the first frames. Opening a file once instead
// of once per size keeps one copy of its tables and one SDL_ttf glyph cache in memory.
// The SDL_ttf font stays behind the pointer; this header names no SDL type.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/core/Result.h"
#include "engine/render/GlyphAtlas.h"

namespace yc {

struct GlyphImage {
    Rect uv{};             // in the atlas, v down from its top row (the order the atlas texture is uploaded in)
    Vector2 offset{0.0f};  // from the pen (origin x, line top) to the image's top-left, pixels
    Vector2 size{0.0f};    // pixels; zero for blank glyphs such as the space
    float advance = 0;     // pixels
};

// A glyph's ink as coverage bytes, row by row, cut to the rows and columns that have ink.
struct GlyphCoverage {
    std::vector<std::uint8_t> bytes;
    int width = 0, height = 0;
    Vector2 offset{0.0f};  // from the pen (origin x, line top) to the top-left byte, pixels
};

class FontFace {
public:
    // Opens the file at path (a regular file of at most 64 MB) set to sizePx, the first size wanted of it.
    // Fails with the reason when it cannot be used.
    static Result<std::unique_ptr<FontFace>> Open(const std::string& path, int sizePx);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Path() const { return path_; }

    // Sizes are in pixels, at least 1. Each call fails (false, or zero metrics and no image) only when the
    // face cannot be set to that size, which UseSize reports once with the reason.
    Result<> UseSize(int sizePx);
    // Distance from one line's top to the next line's top.
    float LineSkip(int sizePx);
    float Advance(int sizePx, char32_t codepoint);
    float Kerning(int sizePx, char32_t left, char32_t right);
    // Renders the glyph into a newly allocated block of atlas (starting the atlas over when it is full) and
    // describes where it went. Code points the face lacks show its missing-glyph box.
    GlyphImage Render(int sizePx, char32_t codepoint, GlyphAtlas& atlas);
    // The glyph's coverage without placing it; false (and nothing) for blank glyphs.
    bool RenderCoverage(int sizePx, char32_t codepoint, GlyphCoverage& out);
    // Puts coverage in a newly allocated block of atlas (starting the atlas over when it is full).
    static GlyphImage Place(const GlyphCoverage& coverage, GlyphAtlas& atlas);

private:
    struct Handle;  // the SDL_ttf font
    FontFace(std::unique_ptr<Handle> handle, std::string path);
    bool SetSize(int sizePx);

    std::unique_ptr<Handle> handle_;
    std::string path_;
    int sizePx_ = 0;  // the size the face is set to now; 0 when the last switch failed
};

}  // namespace yc
