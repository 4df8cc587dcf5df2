#include "engine/render/FontFace.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/stat.h>

#include <algorithm>
#include <span>

#include "engine/core/Assert.h"
#include "engine/render/RenderLog.h"

namespace yc {

struct FontFace::Handle {
    TTF_Font* font = nullptr;
    ~Handle() {
        if (font) TTF_CloseFont(font);
        TTF_Quit();  // SDL_ttf counts its users; this one is done
    }
};

Result<std::unique_ptr<FontFace>> FontFace::Open(const std::string& path, int sizePx) {
    YC_ASSERT(sizePx >= 1, "font size must be at least one pixel");
    if (TTF_Init() != 0) return Fail(std::string("cannot start the font library: ") + TTF_GetError());
    // Only a plain file of a font's size is opened: a pipe in a fonts folder would hang the start.
    constexpr off_t kMaxFontBytes = 64 << 20;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxFontBytes) {
        TTF_Quit();
        return Fail("cannot open font " + path + ": not a regular file of at most 64 MB");
    }
    auto handle = std::make_unique<Handle>();
    handle->font = TTF_OpenFont(path.c_str(), sizePx);
    if (!handle->font) return Fail("cannot open font " + path + ": " + TTF_GetError());
    TTF_SetFontHinting(handle->font, TTF_HINTING_LIGHT);
    auto face = std::unique_ptr<FontFace>(new FontFace(std::move(handle), path));
    face->sizePx_ = sizePx;
    return face;
}

FontFace::FontFace(std::unique_ptr<Handle> handle, std::string path)
    : handle_(std::move(handle)), path_(std::move(path)) {}

FontFace::~FontFace() = default;

bool FontFace::SetSize(int sizePx) {
    YC_ASSERT(sizePx >= 1, "font size must be at least one pixel");
    if (sizePx == sizePx_) return true;
    // Resizing drops SDL_ttf's cache of this face's glyphs; the Fonts keep their own, so it is rarely needed.
    if (TTF_SetFontSize(handle_->font, sizePx) != 0) {
        sizePx_ = 0;
        return false;
    }
    sizePx_ = sizePx;
    return true;
}

Result<> FontFace::UseSize(int sizePx) {
    if (SetSize(sizePx)) return {};
    return Fail("cannot set font " + path_ + " to " + std::to_string(sizePx) + " px: " + TTF_GetError());
}

float FontFace::LineSkip(int sizePx) {
    return SetSize(sizePx) ? static_cast<float>(TTF_FontLineSkip(handle_->font)) : 0.0f;
}

float FontFace::Advance(int sizePx, char32_t codepoint) {
    int advance = 0;
    if (!SetSize(sizePx) || TTF_GlyphMetrics32(handle_->font, static_cast<Uint32>(codepoint), nullptr, nullptr, nullptr,
                                               nullptr, &advance) != 0) {
        return 0.0f;
    }
    return static_cast<float>(advance);
}

float FontFace::Kerning(int sizePx, char32_t left, char32_t right) {
    if (!SetSize(sizePx)) return 0.0f;
    return static_cast<float>(
        TTF_GetFontKerningSizeGlyphs32(handle_->font, static_cast<Uint32>(left), static_cast<Uint32>(right)));
}

bool FontFace::RenderCoverage(int sizePx, char32_t codepoint, GlyphCoverage& out) {
    out.width = out.height = 0;
    out.bytes.clear();
    if (sizePx_ != sizePx && !SetSize(sizePx)) return false;
    SDL_Surface* surface =
        TTF_RenderGlyph32_Blended(handle_->font, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255});
    if (!surface) return false;  // blank glyphs (the space) render nothing; they still advance
    // Blended glyphs come as ARGB8888 the height of a line, from the line's top, starting at the pen or, for
    // a glyph reaching left of its origin (j, T), at that leftmost point; alpha is the ink's coverage. Keep
    // only the rows and columns that have ink.
    int minX = 0;
    TTF_GlyphMetrics32(handle_->font, static_cast<Uint32>(codepoint), &minX, nullptr, nullptr, nullptr, nullptr);
    const int originShift = std::min(minX, 0);
    SDL_LockSurface(surface);
    auto alphaAt = [&](int x, int y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        return static_cast<std::uint8_t>(row[x] >> 24);
    };
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    if (x1 >= x0) {
        out.width = x1 - x0 + 1;
        out.height = y1 - y0 + 1;
        out.bytes.resize(static_cast<std::size_t>(out.width) * out.height);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.bytes[static_cast<std::size_t>(y) * out.width + x] = alphaAt(x0 + x, y0 + y);
        out.offset = {static_cast<float>(x0 + originShift), static_cast<float>(y0)};
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return out.width > 0;
}

GlyphImage FontFace::Place(const GlyphCoverage& coverage, GlyphAtlas& atlas) {
    GlyphImage image;
    const int w = coverage.width, h = coverage.height;
    if (w <= 0 || h <= 0) return image;
    std::optional<GlyphAtlas::Slot> slot = atlas.Allocate(w, h);
    if (!slot) {
        RenderLog::WarningOnce("the glyph atlas is full; starting it over (text may flicker for a frame)");
        atlas.Reset();
        slot = atlas.Allocate(w, h);
    }
    if (!slot) return image;
    const std::span<std::uint8_t> staged = atlas.Stage(*slot, w, h);
    std::copy(coverage.bytes.begin(), coverage.bytes.end(), staged.begin());
    const float size = static_cast<float>(GlyphAtlas::kSize);
    image.uv = {slot->x / size, slot->y / size, w / size, h / size};
    image.offset = coverage.offset;
    image.size = {static_cast<float>(w), static_cast<float>(h)};
    return image;
}

GlyphImage FontFace::Render(int sizePx, char32_t codepoint, GlyphAtlas& atlas) {
    const float advance = Advance(sizePx, codepoint);
    if (sizePx_ != sizePx) return {.advance = advance};  // the face could not take the size
    GlyphCoverage coverage;
    RenderCoverage(sizePx, codepoint, coverage);
    GlyphImage image = Place(coverage, atlas);
    image.advance = advance;
    return image;
}

}  // namespace yc
