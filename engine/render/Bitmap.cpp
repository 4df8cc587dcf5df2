/*
 * Holds RGBA pixels in one tightly packed byte array and carries them to and from PNG files
 * through SDL surfaces. Pixel access, flipping and loading find their place through Row, which
 * counts four bytes a pixel with no padding between rows. Saving wraps the array in a surface
 * without copying, while loading converts the file's surface to the same byte order and copies it
 * in. SDL failures come back as a failed Result.
 */
#include "engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Assert.h"

namespace yc {

Bitmap::Bitmap(int width, int height, Color32 fill) : width_(width), height_(height) {
    YC_ASSERT(width >= 0 && height >= 0, "bitmap size must not be negative");
    // Casting the width first makes the whole product std::size_t, so a large bitmap's byte count
    // does not overflow int.
    bytes_.resize(static_cast<std::size_t>(width) * height * 4);
    Fill(fill);
}

Color32 Bitmap::Pixel(int x, int y) const {
    YC_ASSERT(x >= 0 && y >= 0 && x < width_ && y < height_, "pixel outside the bitmap");
    const std::uint8_t* p = Row(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::SetPixel(int x, int y, Color32 c) {
    YC_ASSERT(x >= 0 && y >= 0 && x < width_ && y < height_, "pixel outside the bitmap");
    std::uint8_t* p = Row(y) + x * 4;
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

void Bitmap::Fill(Color32 c) {
    for (std::size_t i = 0; i < bytes_.size(); i += 4) {
        bytes_[i] = c.r, bytes_[i + 1] = c.g, bytes_[i + 2] = c.b, bytes_[i + 3] = c.a;
    }
}

void Bitmap::FlipRows() {
    // With 5 rows this swaps 0 with 4 and 1 with 3, and row 2 stays; with none, bottom starts at
    // -1 and nothing runs.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(Row(top), Row(top) + width_ * 4, Row(bottom));
    }
}

Result<> Bitmap::SavePng(const std::string& path) const {
    if (Empty()) return Fail("cannot save an empty bitmap to " + path);
    // The surface borrows our pixels; SDL_PIXELFORMAT_ABGR8888 is r, g, b, a in memory on little-endian
    // machines, RGBA32 names that order on every machine.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bytes_.data()), width_, height_,
                                                              32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return Fail(std::string("cannot wrap pixels for PNG: ") + SDL_GetError());
    const int status = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (status != 0) return Fail("cannot write " + path + ": " + IMG_GetError());
    return {};
}

Result<Bitmap> Bitmap::LoadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return Fail("cannot read " + path + ": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return Fail("cannot convert " + path + " to RGBA: " + SDL_GetError());
    Bitmap bitmap(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Source rows lie pitch bytes apart, which may be more than w * 4, so each row is copied
        // on its own.
        std::memcpy(bitmap.Row(y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return bitmap;
}

}  // namespace yc
