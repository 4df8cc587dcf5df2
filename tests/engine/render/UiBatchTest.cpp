#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/render/Color32.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ImmediateGui.h"
#include "engine/render/UiBatch.h"

namespace yc {
namespace {

float TriangleArea(const UiBatch& b, std::uint32_t first, std::uint32_t count) {
    float area = 0;
    for (std::uint32_t i = first; i < first + count; i += 3) {
        const Vector2 p = b.Vertices()[b.Indices()[i]].position, q = b.Vertices()[b.Indices()[i + 1]].position,
                      r = b.Vertices()[b.Indices()[i + 2]].position;
        area += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return area;
}

Rect VertexBounds(const UiBatch& b) {
    Vector2 lo(1e9f), hi(-1e9f);
    for (const UiVertex& v : b.Vertices()) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

TEST(UiBatch, PlainQuadsShareOneCommandUntilTextureOrClipChanges) {
    UiBatch b;
    const TextureHandle icon{3, 1};
    b.AddQuad({0, 0, 10, 10}, Color::White());
    b.AddQuad({20, 0, 10, 10}, {1, 0, 0, 1});
    b.AddQuad({40, 0, 10, 10}, Color::White(), icon);  // another texture: a new command
    b.AddQuad({60, 0, 10, 10}, Color::White(), icon);
    b.PushClip({0, 0, 100, 50});
    b.AddQuad({0, 20, 10, 10}, Color::White());  // clipped: a new command
    b.PushClip({0, 0, 5, 5});
    b.AddQuad({0, 20, 10, 10}, Color::White());  // outside the nested clip: dropped
    b.PopClip();
    b.PopClip();
    b.AddQuad({0, 0, 10, 10}, {0, 0, 0, 0});  // invisible: dropped
    ASSERT_EQ(b.Commands().size(), 3u);
    EXPECT_EQ(b.Commands()[0].indexCount, 12u);
    EXPECT_EQ(b.Commands()[1].texture, icon);
    EXPECT_EQ(b.Commands()[1].firstIndex, 12u);
    EXPECT_TRUE(b.Commands()[2].clipped);
    EXPECT_EQ(b.Commands()[2].clip, (Rect{0, 0, 100, 50}));
    EXPECT_EQ(b.Vertices().size(), 20u);
    // Untextured quads sample the atlas's white block.
    EXPECT_EQ(b.Vertices()[0].uv, GlyphAtlas::WhiteUv());
    b.Clear();
    EXPECT_TRUE(b.Commands().empty());
}

TEST(UiBatch, FillsShowTheirAmountFromTheirOrigin) {
    const Rect r{100, 200, 80, 40};
    struct Case {
        const char* name;
        ImageFill fill;
        Rect shown;
    } cases[] = {
        {"from the left", {FillMethod::Horizontal, 0.25f, 0, true}, {100, 200, 20, 40}},
        {"from the right", {FillMethod::Horizontal, 0.25f, 1, true}, {160, 200, 20, 40}},
        {"from the bottom", {FillMethod::Vertical, 0.5f, 0, true}, {100, 220, 80, 20}},
        {"from the top", {FillMethod::Vertical, 0.5f, 1, true}, {100, 200, 80, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiBatch b;
        b.AddFilledQuad(r, Color::White(), c.fill, TextureHandle{1, 1});
        EXPECT_EQ(VertexBounds(b), c.shown);
        // The texture is cut with the rectangle, not squeezed into it.
        const float u0 = (c.shown.x - r.x) / r.width, v0 = (c.shown.y - r.y) / r.height;
        EXPECT_NEAR(b.Vertices()[0].uv.x, u0, 1e-6f);
        EXPECT_NEAR(b.Vertices()[0].uv.y, v0, 1e-6f);
    }
}

TEST(UiBatch, RadialFillSweepsItsShareOfTheTurnFromItsOrigin) {
    // Not square: the sweep is measured as if it were, so every eighth of a turn ends in a corner or the
    // middle of an edge and covers an eighth of the area.
    const Rect r{0, 0, 60, 40};
    struct Case {
        float amount;
        int origin;
        bool clockwise;
        float areaShare;
        Vector2 inside;  // a point the fill must reach, relative to the centre
    } cases[] = {
        {0.25f, 2, true, 0.25f, {10, -10}},    // from the top, clockwise: the top-right quarter
        {0.25f, 2, false, 0.25f, {-10, -10}},  // anticlockwise: the top-left quarter
        {0.25f, 0, true, 0.25f, {-10, 10}},    // from the bottom, clockwise (as seen): the bottom-left quarter
        {0.5f, 1, true, 0.5f, {0, 15}},        // from the right, clockwise: the lower half
        {0.625f, 3, true, 0.625f, {15, 0}},
        {0.875f, 1, false, 0.875f, {-20, 10}},
        // A tenth of a turn from the top: 36 degrees into the squeezed square, a triangle of
        // tan(36°) / 8 of the area.
        {0.1f, 2, true, std::tan(36 * Mathf::Deg2Rad) / 8, {2, -15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " origin " << c.origin);
        UiBatch b;
        b.AddFilledQuad(r, Color::White(), {FillMethod::Radial360, c.amount, c.origin, c.clockwise});
        ASSERT_EQ(b.Commands().size(), 1u);
        EXPECT_NEAR(TriangleArea(b, 0, b.Commands()[0].indexCount), c.areaShare * r.width * r.height, 0.5f);
        // The point lies in some triangle of the fan.
        const Vector2 p = r.center() + c.inside;
        bool covered = false;
        for (std::size_t i = 0; i < b.Indices().size(); i += 3) {
            const Vector2 a = b.Vertices()[b.Indices()[i]].position, q = b.Vertices()[b.Indices()[i + 1]].position,
                          s = b.Vertices()[b.Indices()[i + 2]].position;
            const auto side = [](Vector2 u, Vector2 v, Vector2 w) {
                return (v.x - u.x) * (w.y - u.y) - (w.x - u.x) * (v.y - u.y);
            };
            const float d1 = side(a, q, p), d2 = side(q, s, p), d3 = side(s, a, p);
            if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) covered = true;
        }
        EXPECT_TRUE(covered);
    }
    UiBatch none;
    none.AddFilledQuad(r, Color::White(), {FillMethod::Radial360, 0.0f, 0, true});
    EXPECT_TRUE(none.Vertices().empty());
}

class UiText : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fonts.HasFace(FontStyle::Regular)) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    }
    FontLibrary fonts;
};

TEST_F(UiText, LabelsAndPanelsBatchIntoOneCommand) {
    UiBatch b;
    ImmediateGui gui(b, &fonts);
    gui.Box({0, 0, 200, 100}, {0, 0, 0, 0.5f});
    gui.Label({10, 10, 180, 30}, "Score: 10");
    gui.Box({0, 120, 200, 20}, Color::White());
    gui.Label({10, 120, 180, 20}, "Coins 250", {.font = FontStyle::Bold, .sizePx = 16});
    EXPECT_EQ(b.Commands().size(), 1u);
    EXPECT_GT(b.Vertices().size(), 4u * 14u);  // two panels and at least 14 visible glyphs
}

TEST_F(UiText, ClippedTextStaysInsideItsBox) {
    UiBatch b;
    const Rect box{50, 50, 90, 30};
    TextStyle style;
    style.sizePx = 20;
    b.AddText(box, "A sentence far too long for such a small box, over several lines", style, fonts);
    ASSERT_FALSE(b.Vertices().empty());
    const Rect bounds = VertexBounds(b);
    EXPECT_GE(bounds.x, box.x);
    EXPECT_GE(bounds.y, box.y);
    EXPECT_LE(bounds.xMax(), box.xMax());
    EXPECT_LE(bounds.yMax(), box.yMax());
    // Without clipping the same text overflows below.
    UiBatch loose;
    style.clip = false;
    loose.AddText(box, "A sentence far too long for such a small box, over several lines", style, fonts);
    EXPECT_GT(VertexBounds(loose).yMax(), box.yMax() + 20);
}

TEST_F(UiText, ARimIsOneQuadAGlyphUnderTheTextEachItsGlyphGrownByTheWidth) {
    const Rect box{40, 40, 200, 60};
    TextStyle style;
    style.sizePx = 20;
    style.color = {1, 1, 0, 1};
    style.clip = false;  // the rim may reach over the box's edge
    UiBatch plain;
    plain.AddText(box, "Best 120", style, fonts);
    const std::size_t n = plain.Vertices().size();
    ASSERT_GT(n, 0u);
    UiBatch rimmed;
    rimmed.AddText(box, "Best 120", style, fonts, {.color = {0, 0, 0, 1}, .width = 2});
    ASSERT_EQ(rimmed.Vertices().size(), 2 * n);
    const std::uint32_t black = Color32::From({0, 0, 0, 1}).Packed();
    for (std::size_t i = 0; i < n; ++i) {
        const UiVertex& rim = rimmed.Vertices()[i];
        const UiVertex& glyph = plain.Vertices()[i];
        EXPECT_EQ(rim.color, black);
        // Corners 0 and 2 are the quad's top left and bottom right: the rim's lie outside the glyph's by
        // at least the width.
        const Vector2 out = i % 4 == 0 ? glyph.position - rim.position : rim.position - glyph.position;
        if (i % 4 == 0 || i % 4 == 2) {
            EXPECT_GE(std::min(out.x, out.y), 2.0f) << "corner " << i;
        }
        EXPECT_EQ(rimmed.Vertices()[n + i].position, glyph.position) << "the text itself last, on top";
        EXPECT_EQ(rimmed.Vertices()[n + i].color, glyph.color);
    }
    // A transparent text keeps its rim; a transparent or zero-width rim is no rim.
    UiBatch onlyRim, noRim, thin;
    onlyRim.AddText(box, "Best 120", {.sizePx = 20, .color = {1, 1, 1, 0}}, fonts, {.color = {0, 0, 0, 1}, .width = 2});
    noRim.AddText(box, "Best 120", style, fonts, {.color = {0, 0, 0, 0}, .width = 2});
    thin.AddText(box, "Best 120", style, fonts, {.color = {0, 0, 0, 1}, .width = 0});
    EXPECT_EQ(onlyRim.Vertices().size(), n);
    EXPECT_EQ(noRim.Vertices().size(), n);
    EXPECT_EQ(thin.Vertices().size(), n);
}

// A zoomed text is laid out in its box as at rest, with the same rim and glyph images, and its quads
// scaled about the pivot; a clip in force still holds on the screen.
TEST_F(UiText, AZoomedTextScalesItsQuadsAboutThePivotAndKeepsToTheClip) {
    const Rect box{100, 100, 240, 80};
    const TextStyle style{.sizePx = 40, .align = TextAlign::Center, .verticalAlign = TextVerticalAlign::Middle};
    const TextRim rim{.color = {0, 0, 0, 1}, .width = 3};
    UiBatch rest;
    rest.AddText(box, "Bullseye!", style, fonts, rim);
    ASSERT_GT(rest.Vertices().size(), 0u);
    const Vector2 pivot = box.center();
    for (const float factor : {0.3f, 0.75f, 1.2f}) {
        SCOPED_TRACE(factor);
        const TextZoom zoom{pivot, factor};
        UiBatch zoomed;
        zoomed.AddText(box, "Bullseye!", style, fonts, rim, zoom);
        ASSERT_EQ(zoomed.Vertices().size(), rest.Vertices().size());
        for (std::size_t i = 0; i < rest.Vertices().size(); ++i) {
            const UiVertex &a = rest.Vertices()[i], &b = zoomed.Vertices()[i];
            EXPECT_EQ(b.uv, a.uv);
            EXPECT_NEAR(b.position.x, pivot.x + (a.position.x - pivot.x) * factor, 1e-3f);
            EXPECT_NEAR(b.position.y, pivot.y + (a.position.y - pivot.y) * factor, 1e-3f);
        }
    }
    const Rect clip{0, 0, pivot.x - 20, 1000};  // the text's first letters, off its pivot
    UiBatch cut;
    cut.PushClip(clip);
    cut.AddText(box, "Bullseye!", style, fonts, rim, {pivot, 0.5f});
    ASSERT_FALSE(cut.Vertices().empty());
    EXPECT_LE(VertexBounds(cut).xMax(), clip.xMax() + 1e-3f);
    EXPECT_GT(VertexBounds(cut).xMax(), clip.xMax() - 2) << "cut at the clip, not short of it";
    UiBatch none;
    none.AddText(box, "Bullseye!", style, fonts, rim, {pivot, 0});
    EXPECT_TRUE(none.Vertices().empty()) << "scaled to nothing";
}

// The outline's ink is the glyph's spread by the width: full just outside the glyph's edge, none well
// beyond it, and made once for a glyph and width.
TEST_F(UiText, AnOutlineSpreadsTheGlyphsInkByItsWidthAndIsMadeOnce) {
    Font* font = fonts.Get(FontStyle::Regular, 40);
    ASSERT_NE(font, nullptr);
    GlyphAtlas& atlas = fonts.Atlas();
    const GlyphImage glyph = font->Glyph(U'l');  // a plain upright bar
    atlas.MarkUploaded();
    const GlyphImage outline = font->Outline(U'l', 3);
    ASSERT_EQ(atlas.StagedBlocks().size(), 1u);
    const GlyphAtlas::Block block = atlas.StagedBlocks()[0];
    const auto ink = [&](float penX, float penY) {  // the outline's coverage at a point from the pen
        const int x = static_cast<int>(penX - outline.offset.x), y = static_cast<int>(penY - outline.offset.y);
        if (x < 0 || y < 0 || x >= block.width || y >= block.height) return 0;
        return static_cast<int>(atlas.StagedBytes()[block.offset + static_cast<std::size_t>(y) * block.width + x]);
    };
    const float midY = glyph.offset.y + glyph.size.y * 0.5f;
    EXPECT_EQ(outline.size, glyph.size + Vector2(2 * 4.0f));  // padded by the width rounded up, and one
    EXPECT_GE(ink(glyph.offset.x - 2, midY), 250) << "just left of the bar";
    EXPECT_GE(ink(glyph.offset.x + glyph.size.x + 1, midY), 250) << "just right of it";
    EXPECT_EQ(ink(glyph.offset.x - 4.5f, midY), 0) << "past the width";
    atlas.MarkUploaded();
    EXPECT_EQ(font->Outline(U'l', 3).uv, outline.uv);
    EXPECT_TRUE(atlas.StagedBlocks().empty()) << "made again";
    EXPECT_EQ(font->Outline(U' ', 3).size, Vector2(0.0f)) << "a blank glyph has none";

    // A half-opaque rim is denser where several copies overlap than one copy would be, as the copies
    // drawn over one another were; where none reaches it is still clear.
    atlas.MarkUploaded();
    const GlyphImage half = font->Outline(U'l', 3, 0.5f);
    ASSERT_NE(half.uv, outline.uv);
    const GlyphAtlas::Block halfBlock = atlas.StagedBlocks()[0];
    const auto halfInk = [&](float penX, float penY) {
        const int x = static_cast<int>(penX - half.offset.x), y = static_cast<int>(penY - half.offset.y);
        return static_cast<int>(
            atlas.StagedBytes()[halfBlock.offset + static_cast<std::size_t>(y) * halfBlock.width + x]);
    };
    EXPECT_GE(halfInk(glyph.offset.x - 1, midY), 180) << "three copies at a half: 1 - 0.5^3";
    EXPECT_EQ(halfInk(glyph.offset.x - 4.5f, midY), 0);
}

}  // namespace
}  // namespace yc
