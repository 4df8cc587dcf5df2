#include "engine/render/GlyphAtlas.h"

#include <algorithm>

#include "engine/render/RenderAssert.h"

namespace yc {
namespace {
constexpr int kWhiteBlock = 4;  // texels; sampling its centre with linear filtering stays plain white
constexpr int kPadding = 1;     // keeps neighbouring glyphs from bleeding into each other when filtered
}  // namespace

GlyphAtlas::GlyphAtlas() : pixels_(kSize, kSize, {255, 255, 255, 0}) { Reset(); }

void GlyphAtlas::Reset() {
    pixels_.Fill({255, 255, 255, 0});
    PaintWhiteBlock();
    // The white block sits at the start of the first shelf.
    shelfY_ = 0;
    shelfHeight_ = kWhiteBlock;
    penX_ = kWhiteBlock + kPadding;
    dirtyTop_ = 0;
    dirtyBottom_ = kSize;
    ++revision_;
}

void GlyphAtlas::PaintWhiteBlock() {
    for (int y = 0; y < kWhiteBlock; ++y) {
        for (int x = 0; x < kWhiteBlock; ++x) pixels_.SetPixel(x, y, {255, 255, 255, 255});
    }
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::Allocate(int width, int height) {
    YC_RENDER_ASSERT(width >= 0 && height >= 0, "glyph size must not be negative");
    const int w = width + kPadding, h = height + kPadding;
    if (w > kSize || h > kSize) return std::nullopt;
    if (penX_ + w > kSize) {  // this shelf is full: open the next one below it
        shelfY_ += shelfHeight_ + kPadding;
        shelfHeight_ = 0;
        penX_ = 0;
    }
    if (shelfY_ + h > kSize) return std::nullopt;
    const Slot slot{penX_, shelfY_};
    penX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return slot;
}

Bitmap& GlyphAtlas::PixelsForWriting(int y0, int y1) {
    if (dirtyBottom_ <= dirtyTop_) {
        dirtyTop_ = y0, dirtyBottom_ = y1;
    } else {
        dirtyTop_ = std::min(dirtyTop_, y0), dirtyBottom_ = std::max(dirtyBottom_, y1);
    }
    return pixels_;
}

bool GlyphAtlas::TakeDirtyRows(int& y0, int& y1) {
    if (dirtyBottom_ <= dirtyTop_) return false;
    y0 = std::clamp(dirtyTop_, 0, kSize), y1 = std::clamp(dirtyBottom_, 0, kSize);
    dirtyTop_ = dirtyBottom_ = 0;
    return y1 > y0;
}

}  // namespace yc
