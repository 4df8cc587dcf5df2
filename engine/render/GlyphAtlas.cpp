#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Assert.h"

namespace yc {
namespace {
constexpr int kWhiteBlock = 4;  // texels; sampling its centre with linear filtering stays fully covered
constexpr int kPadding = 1;     // keeps neighbouring glyphs from bleeding into each other when filtered
// Staging kept between uploads: a line or two of new glyphs at a large size.
constexpr std::size_t kKeptStagingBytes = 64 << 10;
constexpr std::size_t kKeptBlocks = 256;

std::uint64_t NextRevision() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}
}  // namespace

GlyphAtlas::GlyphAtlas() {
    bytes_.reserve(kKeptStagingBytes);
    blocks_.reserve(kKeptBlocks);
    Reset();
}

void GlyphAtlas::Reset() {
    blocks_.clear();
    bytes_.clear();
    // The white block sits at the start of the first shelf.
    shelfY_ = 0;
    shelfHeight_ = kWhiteBlock;
    penX_ = kWhiteBlock + kPadding;
    blockCount_ = 0;
    StageWhiteBlock();
    revision_ = NextRevision();
}

void GlyphAtlas::StageWhiteBlock() {
    const std::span<std::uint8_t> block = Stage({0, 0}, kWhiteBlock, kWhiteBlock);
    std::fill(block.begin(), block.end(), std::uint8_t{255});
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::Allocate(int width, int height) {
    YC_ASSERT(width >= 0 && height >= 0, "glyph size must not be negative");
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
    ++blockCount_;
    return slot;
}

std::span<std::uint8_t> GlyphAtlas::Stage(Slot slot, int width, int height) {
    YC_ASSERT(
        width >= 0 && height >= 0 && slot.x >= 0 && slot.y >= 0 && slot.x + width <= kSize && slot.y + height <= kSize,
        "a staged block must lie inside the atlas");
    const std::size_t offset = bytes_.size();
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    bytes_.resize(offset + count);
    blocks_.push_back({slot.x, slot.y, width, height, offset});
    return {bytes_.data() + offset, count};
}

void GlyphAtlas::MarkUploaded() {
    blocks_.clear();
    bytes_.clear();
    if (bytes_.capacity() > kKeptStagingBytes) {
        bytes_.shrink_to_fit();
        bytes_.reserve(kKeptStagingBytes);
    }
    if (blocks_.capacity() > kKeptBlocks) {
        blocks_.shrink_to_fit();
        blocks_.reserve(kKeptBlocks);
    }
}

}  // namespace yc
