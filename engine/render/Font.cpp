#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>

namespace yc {

Result<std::unique_ptr<Font>> Font::Open(FontFace& face, int sizePx, GlyphAtlas& atlas) {
    if (Result<> sized = face.UseSize(sizePx); !sized) return Fail(sized.Error());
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
    outlines_.clear();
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

namespace {

// Coverage of `glyph` spread by `width` pixels: the union of eight copies moved that far in each direction
// around the compass, as drawing them over one another in one colour would leave it. Each copy is the
// glyph moved by a fixed fraction of a pixel, so its bilinear weights are the same at every pixel.
void Spread(const GlyphCoverage& glyph, float width, float opacity, GlyphCoverage& out, std::vector<float>& source,
            std::vector<float>& clear) {
    static constexpr float kDiagonal = 0.7071f;
    static constexpr float kDirections[8][2] = {{1, 0},  {kDiagonal, kDiagonal},   {0, 1},  {-kDiagonal, kDiagonal},
                                                {-1, 0}, {-kDiagonal, -kDiagonal}, {0, -1}, {kDiagonal, -kDiagonal}};
    const int pad = static_cast<int>(std::ceil(width)) + 1;
    const int w = glyph.width + 2 * pad, h = glyph.height + 2 * pad;
    out.width = w;
    out.height = h;
    out.offset = glyph.offset - Vector2(static_cast<float>(pad));
    // The glyph's coverage on the outline's grid, with a clear border a pixel wider than the spread, so
    // every sample below lands inside.
    const int border = pad + 1, sw = w + 2 * border;
    source.assign(static_cast<std::size_t>(sw) * (h + 2 * border), 0.0f);
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            source[static_cast<std::size_t>(y + pad + border) * sw + x + pad + border] =
                glyph.bytes[static_cast<std::size_t>(y) * glyph.width + x] / 255.0f;
    clear.assign(static_cast<std::size_t>(w) * h, 1.0f);  // the part no copy covers yet
    for (const auto& d : kDirections) {
        // The copy at (x, y) shows the glyph at (x - dx, y - dy): between whole texels ix, ix + 1 and iy, iy + 1.
        const float gx = -d[0] * width, gy = -d[1] * width;
        const int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
        const float fx = gx - static_cast<float>(ix), fy = gy - static_cast<float>(iy);
        const float w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
        // A copy drawn as the glyph's own quad moved by d covers only the pixels whose centres fall inside
        // that quad: keep to them, so the outline is as tight as the copies were.
        const auto first = [&](float dOffset) { return static_cast<int>(std::ceil(pad + dOffset - 0.5f)); };
        const int x0 = std::max(0, first(d[0] * width)), x1 = std::min(w, first(glyph.width + d[0] * width));
        const int y0 = std::max(0, first(d[1] * width)), y1 = std::min(h, first(glyph.height + d[1] * width));
        for (int y = y0; y < y1; ++y) {
            const float* row = &source[static_cast<std::size_t>(y + iy + border) * sw + ix + border];
            const float* next = row + sw;
            float* c = &clear[static_cast<std::size_t>(y) * w];
            for (int x = x0; x < x1; ++x)
                c[x] *= 1.0f - opacity * (w00 * row[x] + w10 * row[x + 1] + w01 * next[x] + w11 * next[x + 1]);
        }
    }
    out.bytes.resize(clear.size());
    // The opacity is in the image: drawn opaque, the outline covers what the copies drawn at it did.
    for (std::size_t i = 0; i < clear.size(); ++i)
        out.bytes[i] = static_cast<std::uint8_t>(std::lround((1.0f - clear[i]) * 255.0f));
}

}  // namespace

const GlyphImage& Font::Outline(char32_t codepoint, float widthPx, float opacity) {
    ForgetImagesIfAtlasReset();
    const auto quarters = static_cast<std::uint64_t>(std::clamp(std::lround(widthPx * 4.0f), 1L, 4095L));
    const auto twentieths = static_cast<std::uint64_t>(std::clamp(std::lround(opacity * 20.0f), 1L, 20L));
    const std::uint64_t key = static_cast<std::uint64_t>(codepoint) << 20 | quarters << 8 | twentieths;
    if (const auto found = outlines_.find(key); found != outlines_.end()) return found->second;
    GlyphImage image;
    image.advance = Advance(codepoint);
    if (face_.RenderCoverage(sizePx_, codepoint, coverage_)) {
        Spread(coverage_, static_cast<float>(quarters) / 4.0f, static_cast<float>(twentieths) / 20.0f, spread_,
               spreadSource_, spreadClear_);
        image = FontFace::Place(spread_, atlas_);
        image.advance = Advance(codepoint);
    }
    // Placing may have started the atlas over; the outlines kept so far are then gone, this one is not.
    ForgetImagesIfAtlasReset();
    return outlines_[key] = image;
}

}  // namespace yc
