#pragma once
// One single-channel texture that holds every rendered glyph (coverage: 0 none, 255 full ink, drawn as
// white) and a small fully covered block, so untextured UI quads and text of any font and size can share
// a texture and a draw call. Space is handed out in shelves; when it runs out the atlas is reset
// (Revision changes) and fonts render their glyphs again as they are next asked for.
// The atlas keeps no picture of its own: glyphs are staged here until the texture's owner copies them
// in, then the staging is emptied. A texture that misses a reset starts over empty, so an atlas is drawn
// by one renderer.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace yc {

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;  // texels a side
    struct Slot {
        int x, y;  // top-left texel
    };
    // A block written since the last upload: its place in the texture and where its rows start in
    // StagedBytes(), width bytes a row with no gaps.
    struct Block {
        int x, y, width, height;
        std::size_t offset;
    };

    GlyphAtlas();

    // A texture coordinate that samples full coverage.
    static Vector2 WhiteUv() { return {1.5f / kSize, 1.5f / kSize}; }

    // Reserves a width × height block (a texel of padding is kept around it), or nothing when full.
    std::optional<Slot> Allocate(int width, int height);
    // The width × height bytes, row by row, to fill with the coverage of the block at slot; they reach
    // the texture at the next upload. Valid until the next Stage or Reset.
    std::span<std::uint8_t> Stage(Slot slot, int width, int height);
    // Throws every glyph away and starts over; users notice through Revision(), which no other atlas
    // in the process ever shows.
    void Reset();
    std::uint64_t Revision() const { return revision_; }
    // Blocks handed out since the last reset: one for each glyph or outline image made.
    std::size_t BlockCount() const { return blockCount_; }

    // For the texture's owner: when Revision() differs from the one it last saw, the texture is to be
    // cleared to zero first; then every block staged since is copied in, and MarkUploaded called.
    std::span<const Block> StagedBlocks() const { return blocks_; }
    std::span<const std::uint8_t> StagedBytes() const { return bytes_; }
    // Empties the staging. Its storage is kept for the next few glyphs, unless a burst (the first frame)
    // made it large.
    void MarkUploaded();
    // What the atlas holds in memory for its glyphs, staging storage included.
    std::size_t HeldBytes() const { return bytes_.capacity() + blocks_.capacity() * sizeof(Block); }

private:
    void StageWhiteBlock();

    std::vector<Block> blocks_;
    std::vector<std::uint8_t> bytes_;
    int shelfY_ = 0, shelfHeight_ = 0, penX_ = 0;
    std::uint64_t revision_ = 0;
    std::size_t blockCount_ = 0;
};

}  // namespace yc
