#pragma once
// Names a mesh uploaded to a Renderer. Index 0 is never used, so a default handle is null; the generation
// makes a handle to a released mesh stale, and the renderer skips stale handles instead of drawing garbage.
#include <cstdint>

namespace yc {

struct MeshHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool operator==(const MeshHandle&) const = default;
    explicit operator bool() const { return index != 0; }
};

}  // namespace yc
