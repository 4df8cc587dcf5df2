#pragma once
// Names a texture created on a Renderer. Index 0 is never used, so a default handle is null; where a null
// texture is drawn the renderer samples plain white (meshes, sprites) or the glyph atlas (UI, whose white
// block makes untextured quads and text share one texture).
#include <cstdint>

namespace yc {

struct TextureHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool operator==(const TextureHandle&) const = default;
    explicit operator bool() const { return index != 0; }
};

}  // namespace yc
