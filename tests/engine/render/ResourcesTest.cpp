// Handles, the glyph atlas and bitmaps: the storage under the renderer that runs without a GPU.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/Bitmap.h"
#include "engine/render/GlyphAtlas.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/StagedCoverage.h"

namespace yc {
namespace {

TEST(GlyphAtlas, HandsOutSeparateBlocksUntilFullThenStartsOver) {
    GlyphAtlas atlas;
    const std::uint64_t revision = atlas.Revision();
    EXPECT_EQ(test::StagedCoverage(atlas, 0, 0), std::vector<std::uint8_t>(16, 255));  // the white block, fully covered
    // Starts with the white block's 4 × 4 area at the origin, so a glyph laid over it fails the
    // overlap check as well.
    std::vector<Rect> taken = {{0, 0, 4, 4}};
    for (;;) {
        const auto slot = atlas.Allocate(30, 40);
        if (!slot) break;
        const Rect r{float(slot->x), float(slot->y), 30, 40};
        EXPECT_LE(r.xMax(), GlyphAtlas::kSize);
        EXPECT_LE(r.yMax(), GlyphAtlas::kSize);
        for (const Rect& other : taken) ASSERT_TRUE(r.Intersect(other).Empty());
        taken.push_back(r);
    }
    // A plain grid would fit 34 × 25 = 850 blocks of 30 × 40, so this allows the packing to lose a
    // little under a third of them.
    EXPECT_GT(taken.size(), 600u);  // a 1024² atlas holds several hundred glyphs of this size
    atlas.Reset();
    // The revision has to change on a reset, because positions handed out earlier may now be given
    // to other glyphs.
    EXPECT_NE(atlas.Revision(), revision);
    EXPECT_NE(GlyphAtlas().Revision(), atlas.Revision());      // a texture can tell any two atlases apart
    EXPECT_EQ(test::StagedCoverage(atlas, 0, 0).size(), 16u);  // the white block waits to go up again
    EXPECT_TRUE(atlas.Allocate(30, 40).has_value());
    // A block wider than the atlas is refused even just after a reset, when space is plentiful.
    EXPECT_FALSE(atlas.Allocate(GlyphAtlas::kSize + 1, 10).has_value());
}

TEST(GlyphAtlas, StagesOnlyWhatWasWrittenSinceTheLastUploadAndKeepsNoPicture) {
    GlyphAtlas atlas;
    // A new atlas already has its white block staged; clearing it first lets the count of two
    // below cover just a and b.
    atlas.MarkUploaded();
    EXPECT_TRUE(atlas.StagedBlocks().empty());
    const auto a = atlas.Allocate(3, 2), b = atlas.Allocate(2, 1);
    ASSERT_TRUE(a && b);
    // Stage gives a writable view of the block's bytes, one per pixel: 3 × 2 is the six sevens
    // expected below.
    auto bytesA = atlas.Stage(*a, 3, 2);
    std::fill(bytesA.begin(), bytesA.end(), std::uint8_t{7});
    auto bytesB = atlas.Stage(*b, 2, 1);
    bytesB[0] = 1, bytesB[1] = 2;
    ASSERT_EQ(atlas.StagedBlocks().size(), 2u);
    EXPECT_EQ(test::StagedCoverage(atlas, a->x, a->y), std::vector<std::uint8_t>(6, 7));
    EXPECT_EQ(test::StagedCoverage(atlas, b->x, b->y), (std::vector<std::uint8_t>{1, 2}));
    atlas.MarkUploaded();
    EXPECT_TRUE(atlas.StagedBlocks().empty());
    // A first frame's burst of large glyphs: once uploaded, the atlas holds a small fraction of a picture.
    for (int i = 0; i < 60; ++i) {
        // Sixty blocks of 100 × 100 take about six rows of ten, so they fit without a reset. Their
        // contents are not written, as only the memory held matters here.
        const auto slot = atlas.Allocate(100, 100);
        ASSERT_TRUE(slot);
        atlas.Stage(*slot, 100, 100);
    }
    EXPECT_GT(atlas.HeldBytes(), 60u * 100 * 100);
    atlas.MarkUploaded();
    // An eighth of 1024 × 1024 is 131072 bytes, while the staged glyphs took at least 600000.
    // Emptying the list is therefore not enough: the upload has to give the memory back.
    EXPECT_LT(atlas.HeldBytes(), std::size_t{GlyphAtlas::kSize} * GlyphAtlas::kSize / 8);
}

TEST(Bitmap, RoundTripsThroughPngWithRowsTopFirst) {
    Bitmap b(3, 2, {10, 20, 30, 255});
    b.SetPixel(0, 0, {255, 0, 0, 255});
    b.SetPixel(2, 1, {0, 0, 255, 128});
    const char* tmp = std::getenv("YEWCREST_TEST_TMP");
    const std::filesystem::path dir = tmp ? tmp : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "bitmap_round_trip.png").string();
    ASSERT_TRUE(test::Succeeded(b.SavePng(path)));
    const Result<Bitmap> back = Bitmap::LoadPng(path);
    ASSERT_TRUE(test::Succeeded(back));
    EXPECT_EQ(back->Width(), 3);
    EXPECT_EQ(back->Pixel(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(back->Pixel(2, 1), (Color32{0, 0, 255, 128}));
    EXPECT_EQ(back->Pixel(1, 1), (Color32{10, 20, 30, 255}));
    b.FlipRows();
    EXPECT_EQ(b.Pixel(0, 1), (Color32{255, 0, 0, 255}));
    EXPECT_NE(test::FailureOf(b.SavePng("/nonexistent-dir/x.png")).find("/nonexistent-dir/x.png"), std::string::npos);
}

}  // namespace
}  // namespace yc
