#pragma once
// What the glyph atlas has staged for a block, read the way its texture's owner would copy it in.
#include <cstdint>
#include <vector>

#include "engine/render/GlyphAtlas.h"

namespace yc::test {

// The coverage staged for the block whose top-left texel is (x, y), row by row; empty when no block there
// waits for upload.
inline std::vector<std::uint8_t> StagedCoverage(const GlyphAtlas& atlas, int x, int y) {
    for (const GlyphAtlas::Block& b : atlas.StagedBlocks()) {
        if (b.x != x || b.y != y) continue;
        const auto first = atlas.StagedBytes().begin() + static_cast<std::ptrdiff_t>(b.offset);
        return {first, first + b.width * b.height};
    }
    return {};
}

}  // namespace yc::test
