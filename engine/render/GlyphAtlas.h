#pragma once
// One RGBA texture that holds every rendered glyph (white, alpha = coverage) and a small white block, so
// untextured UI quads and text of any font and size can share a texture and a draw call.
// Space is handed out in shelves; when it runs out the atlas is reset (Revision changes) and fonts render
// their glyphs again as they are next asked for.
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

namespace yc {

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;  // texels a side
    struct Slot {
        int x, y;  // top-left texel
    };

    GlyphAtlas();

    // A texture coordinate that samples plain white.
    static Vector2 WhiteUv() { return {1.5f / kSize, 1.5f / kSize}; }

    // Reserves a width × height block (a texel of padding is kept around it), or nothing when full.
    std::optional<Slot> Allocate(int width, int height);
    // Throws every glyph away and starts over; users notice through Revision().
    void Reset();
    std::uint64_t Revision() const { return revision_; }

    const Bitmap& Pixels() const { return pixels_; }
    // Write access for rendering glyphs into an allocated slot; rows y0 .. y1 - 1 become dirty.
    Bitmap& PixelsForWriting(int y0, int y1);
    // The rows changed since the last call (y1 > y0), for uploading just those; false when none.
    bool TakeDirtyRows(int& y0, int& y1);

private:
    void PaintWhiteBlock();

    Bitmap pixels_;
    int shelfY_ = 0, shelfHeight_ = 0, penX_ = 0;
    int dirtyTop_ = 0, dirtyBottom_ = 0;
    std::uint64_t revision_ = 1;
};

}  // namespace yc
