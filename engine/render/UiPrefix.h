#pragma once
// A copy of the first part of a UI batch: enough to tell whether a later batch begins with the same
// triangles drawn the same way (the same vertices, indices, textures and clips), and how far it does.
// Copies keep their storage, so taking one every frame allocates nothing once it has grown.
#include <cstdint>
#include <vector>

#include "engine/render/UiBatch.h"

namespace yc {

class UiPrefix {
public:
    // Keeps the batch's first indexCount indices (a multiple of three), the vertices they use and the
    // commands that draw them.
    void Take(const UiBatch& batch, std::uint32_t indexCount);
    void Clear();

    std::uint32_t IndexCount() const { return static_cast<std::uint32_t>(indices_.size()); }
    // How many of batch's first indices draw what this prefix's do, in whole draw commands' worth of
    // triangles up to where the two first differ.
    std::uint32_t SharedIndexCount(const UiBatch& batch) const;
    // The pixels the triangles of batch from firstIndex up to endIndex cover, overlaps counted again.
    static double Area(const UiBatch& batch, std::uint32_t firstIndex, std::uint32_t endIndex);
    // Whether batch begins with all of this prefix.
    bool Begins(const UiBatch& batch) const { return SharedIndexCount(batch) == IndexCount(); }

private:
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiCommand> commands_;
};

}  // namespace yc
