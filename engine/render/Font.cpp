#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/stat.h>

#include <algorithm>

#include "engine/render/RenderAssert.h"
#include "engine/render/RenderLog.h"

namespace yc {

struct Font::Face {
    TTF_Font* font = nullptr;
    ~Face() {
        if (font) TTF_CloseFont(font);
        TTF_Quit();  // SDL_ttf counts its users; this one is done
    }
};

std::unique_ptr<Font> Font::Open(const std::string& path, int sizePx, GlyphAtlas& atlas, std::string& whyNot) {
    YC_RENDER_ASSERT(sizePx >= 1, "font size must be at least one pixel");
    if (TTF_Init() != 0) {
        whyNot = std::string("cannot start the font library: ") + TTF_GetError();
        return nullptr;
    }
    // Only a plain file of a font's size is opened: a pipe in a fonts folder would hang the start.
    constexpr off_t kMaxFontBytes = 64 << 20;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxFontBytes) {
        whyNot = "cannot open font " + path + ": not a regular file of at most 64 MB";
        TTF_Quit();
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->font = TTF_OpenFont(path.c_str(), sizePx);
    if (!face->font) {
        whyNot = "cannot open font " + path + ": " + TTF_GetError();
        return nullptr;
    }
    TTF_SetFontHinting(face->font, TTF_HINTING_LIGHT);
    return std::unique_ptr<Font>(new Font(std::move(face), sizePx, atlas));
}

Font::Font(std::unique_ptr<Face> face, int sizePx, GlyphAtlas& atlas)
    : face_(std::move(face)), sizePx_(sizePx), atlas_(atlas), atlasRevision_(atlas.Revision()) {
    lineHeight_ = static_cast<float>(TTF_FontLineSkip(face_->font));
}

Font::~Font() = default;

float Font::Advance(char32_t codepoint) {
    if (codepoint < 128 && asciiReady_[codepoint]) return ascii_[codepoint].advance;
    const auto found = advances_.find(codepoint);
    if (found != advances_.end()) return found->second;
    int advance = 0;
    if (TTF_GlyphMetrics32(face_->font, static_cast<Uint32>(codepoint), nullptr, nullptr, nullptr, nullptr, &advance) !=
        0) {
        advance = 0;
    }
    advances_.emplace(codepoint, static_cast<float>(advance));
    return static_cast<float>(advance);
}

float Font::Kerning(char32_t left, char32_t right) {
    return static_cast<float>(
        TTF_GetFontKerningSizeGlyphs32(face_->font, static_cast<Uint32>(left), static_cast<Uint32>(right)));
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
    const GlyphImage image = Render(codepoint);
    if (codepoint < 128) {
        ascii_[codepoint] = image;
        asciiReady_[codepoint] = true;
        return ascii_[codepoint];
    }
    return others_[codepoint] = image;
}

GlyphImage Font::Render(char32_t codepoint) {
    GlyphImage image;
    image.advance = Advance(codepoint);
    SDL_Surface* surface =
        TTF_RenderGlyph32_Blended(face_->font, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255});
    if (!surface) return image;  // blank glyphs (the space) render nothing; they still advance
    // Blended glyphs come as ARGB8888 the height of a line, from the line's top, starting at the pen or, for
    // a glyph reaching left of its origin (j, T), at that leftmost point. Keep only the rows and columns
    // that have ink.
    int minX = 0;
    TTF_GlyphMetrics32(face_->font, static_cast<Uint32>(codepoint), &minX, nullptr, nullptr, nullptr, nullptr);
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
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        std::optional<GlyphAtlas::Slot> slot = atlas_.Allocate(w, h);
        if (!slot) {
            RenderLog::WarningOnce("the glyph atlas is full; starting it over (text may flicker for a frame)");
            atlas_.Reset();
            ForgetImagesIfAtlasReset();
            slot = atlas_.Allocate(w, h);
        }
        if (slot) {
            Bitmap& pixels = atlas_.PixelsForWriting(slot->y, slot->y + h);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x)
                    pixels.SetPixel(slot->x + x, slot->y + y, {255, 255, 255, alphaAt(x0 + x, y0 + y)});
            }
            const float size = static_cast<float>(GlyphAtlas::kSize);
            image.uv = {slot->x / size, slot->y / size, w / size, h / size};
            image.offset = {static_cast<float>(x0 + originShift), static_cast<float>(y0)};
            image.size = {static_cast<float>(w), static_cast<float>(h)};
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

}  // namespace yc
