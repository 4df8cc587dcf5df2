#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"
#include "tests/support/StagedCoverage.h"

namespace yc {
namespace {

// Every character 10 px wide, lines 20 px apart: layouts can be worked out by hand.
class FixedMetrics final : public FontMetrics {
public:
    float Advance(char32_t) override { return 10; }
    float Kerning(char32_t, char32_t) override { return 0; }
    float LineHeight() override { return 20; }
};

std::vector<std::u32string> LineTexts(const TextLayout& layout) {
    std::vector<std::u32string> lines;
    for (const LaidLine& line : layout.Lines()) {
        std::u32string text;
        for (std::uint32_t i = 0; i < line.glyphCount; ++i) text += layout.Glyphs()[line.firstGlyph + i].codepoint;
        // Spaces where a line was broken stay out of both lines' widths; drop them here to compare words.
        while (!text.empty() && text.back() == U' ') text.pop_back();
        lines.push_back(text);
    }
    return lines;
}

TEST(TextLayout, WrapsAtSpacesBreaksLongWordsAndKeepsExplicitBreaks) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::u32string> lines;
    } cases[] = {
        {"one two three", 100, {U"one two", U"three"}},     // "one two three" is 130 px
        {"one two three", 130, {U"one two three"}},         // exactly fits
        {"abcdefghijkl", 50, {U"abcde", U"fghij", U"kl"}},  // no space: broken between letters
        {"ab\ncd", 500, {U"ab", U"cd"}},                    // explicit line break
        {"ab\n\ncd", 500, {U"ab", U"", U"cd"}},             // an empty line keeps its place
        {"fits   ", 40, {U"fits"}},                         // trailing spaces never force a break
        {"a verylongword b", 60, {U"a", U"verylo", U"ngword", U"b"}},
    };
    FixedMetrics metrics;
    TextLayout layout;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        layout.Layout(c.text, metrics, c.width, 100, TextStyle{});
        EXPECT_EQ(LineTexts(layout), c.lines);
        for (const LaidLine& line : layout.Lines()) EXPECT_LE(line.width, c.width);
    }
}

TEST(TextLayout, AlignsLinesAndTheBlockInsideTheBox) {
    struct Case {
        TextAlign align;
        TextVerticalAlign vertical;
        float firstX, firstY;  // pen of "ab" (20 px wide) in a 100 × 100 box with two lines (40 px high)
    } cases[] = {
        {TextAlign::Left, TextVerticalAlign::Top, 0, 0},
        {TextAlign::Center, TextVerticalAlign::Middle, 40, 30},
        {TextAlign::Right, TextVerticalAlign::Bottom, 80, 60},
    };
    FixedMetrics metrics;
    TextLayout layout;
    for (const Case& c : cases) {
        TextStyle style;
        style.align = c.align;
        style.verticalAlign = c.vertical;
        layout.Layout("ab\nabcd", metrics, 100, 100, style);
        ASSERT_EQ(layout.Glyphs().size(), 6u);  // the line break is not a glyph
        EXPECT_EQ(layout.Glyphs()[0].pen, Vector2(c.firstX, c.firstY));
        EXPECT_EQ(layout.Lines()[1].top, c.firstY + 20);
        EXPECT_EQ(layout.Size(), Vector2(40, 40));
    }
}

TEST(TextLayout, WithoutWrapALineRunsPastTheBox) {
    FixedMetrics metrics;
    TextLayout layout;
    TextStyle style;
    style.wrap = false;
    layout.Layout("one two three", metrics, 50, 20, style);
    EXPECT_EQ(layout.Lines().size(), 1u);
    EXPECT_EQ(layout.Size().x, 130);
}

TEST(Utf8, DecodesMultiByteCharactersAndReplacesBrokenBytes) {
    struct Case {
        std::string bytes;
        std::u32string want;
    } cases[] = {
        {"a\xC3\xA9", U"a\u00E9"},             // é, two bytes
        {"\xE2\x80\x94!", U"\u2014!"},         // em dash, three bytes
        {"\xF0\x9F\x8E\xAF", U"\U0001F3AF"},   // four bytes
        {"\xC3", U"\uFFFD"},                   // cut off at the end
        {"\xE2\x28\xA1x", U"\uFFFD(\uFFFDx"},  // bad continuation: resynchronise on the next byte
        {"\xC0\xAF", U"\uFFFD"},               // overlong encoding of '/'
    };
    for (const Case& c : cases) {
        std::u32string got;
        for (std::size_t offset = 0; offset < c.bytes.size();) got += Utf8::Next(c.bytes, offset);
        EXPECT_EQ(got, c.want) << c.bytes;
    }
}

// With the real DejaVu faces, as the game draws them.
class RealFont : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fonts.HasFace(FontStyle::Regular) || !fonts.HasFace(FontStyle::Bold)) {
            GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
        }
    }
    FontLibrary fonts;
};

TEST_F(RealFont, MeasuresGrowWithTextSizeAndWeight) {
    TextStyle style;
    style.sizePx = 20;
    const Vector2 regular = fonts.MeasureText("Score: 10", style);
    EXPECT_GT(regular.x, 60);
    EXPECT_LT(regular.x, 120);
    EXPECT_NEAR(regular.y, fonts.Get(FontStyle::Regular, 20)->LineHeight(), 0.5f);
    style.font = FontStyle::Bold;
    EXPECT_GT(fonts.MeasureText("Score: 10", style).x, regular.x);
    style.sizePx = 40;
    EXPECT_NEAR(fonts.MeasureText("Score: 10", style).x,
                2 * fonts.MeasureText("Score: 10", {.font = FontStyle::Bold, .sizePx = 20}).x, 4);
}

TEST_F(RealFont, WrappedLinesStayWithinTheWidth) {
    const std::string sentence = "The quick brown fox jumps over the lazy dog near the river bank";
    TextStyle style;
    style.sizePx = 18;
    const float width = 120;
    const Vector2 wrapped = fonts.MeasureText(sentence, style, width);
    const Vector2 single = fonts.MeasureText(sentence, style);
    EXPECT_LE(wrapped.x, width);
    EXPECT_GT(single.x, 3 * width);
    const float lineHeight = fonts.Get(FontStyle::Regular, 18)->LineHeight();
    EXPECT_GE(wrapped.y, 4 * lineHeight);  // at least four lines
}

TEST_F(RealFont, GlyphImagesSitInTheAtlasAndBlanksHaveNone) {
    Font* font = fonts.Get(FontStyle::Regular, 24);
    ASSERT_NE(font, nullptr);
    const GlyphImage& space = font->Glyph(U' ');
    EXPECT_EQ(space.size, Vector2(0, 0));
    EXPECT_GT(space.advance, 0);
    const GlyphImage a = font->Glyph(U'A');
    EXPECT_GT(a.size.x, 8);
    EXPECT_GT(a.size.y, 10);
    // The capital A stands on the baseline, below the line's top by roughly its ascent.
    EXPECT_GT(a.offset.y, 0);
    const GlyphImage again = font->Glyph(U'A');
    EXPECT_EQ(again.uv, a.uv);  // cached, not rendered again
    // Its image waits in the atlas for the texture, with ink.
    const std::vector<std::uint8_t> coverage = test::StagedCoverage(
        fonts.Atlas(), static_cast<int>(a.uv.x * GlyphAtlas::kSize), static_cast<int>(a.uv.y * GlyphAtlas::kSize));
    ASSERT_EQ(coverage.size(), static_cast<std::size_t>(a.size.x * a.size.y));
    EXPECT_GT(std::count_if(coverage.begin(), coverage.end(), [](std::uint8_t c) { return c > 128; }), 20);
    // The tail of a j reaches left of its pen; its image must start there, not at the pen.
    EXPECT_LT(fonts.Get(FontStyle::Regular, 40)->Glyph(U'j').offset.x, 0);
}

TEST_F(RealFont, AFullAtlasStartsOverAndGlyphsAreRenderedAgainWhenNextAsked) {
    Font* font = fonts.Get(FontStyle::Regular, 30);
    ASSERT_NE(font, nullptr);
    GlyphAtlas& atlas = fonts.Atlas();
    const GlyphImage a = font->Glyph(U'A');
    for (const int side : {64, 1}) {  // large blocks, then the gaps they leave
        while (atlas.Allocate(side, side)) {
        }
    }
    const std::uint64_t full = atlas.Revision();
    testing::internal::CaptureStderr();  // the atlas says once that it starts over
    const GlyphImage b = font->Glyph(U'B');
    testing::internal::GetCapturedStderr();
    EXPECT_NE(atlas.Revision(), full);
    auto staged = [&](const GlyphImage& g) {
        return test::StagedCoverage(atlas, static_cast<int>(g.uv.x * GlyphAtlas::kSize),
                                    static_cast<int>(g.uv.y * GlyphAtlas::kSize));
    };
    EXPECT_EQ(staged(b).size(), static_cast<std::size_t>(b.size.x * b.size.y));
    EXPECT_EQ(font->Glyph(U'B').uv, b.uv);  // the glyph that started the atlas over is kept, not drawn twice
    const GlyphImage again = font->Glyph(U'A');
    EXPECT_EQ(again.size, a.size);
    EXPECT_EQ(staged(again).size(), static_cast<std::size_t>(a.size.x * a.size.y));  // in the new atlas
}

// What a size of a face gives: its metrics and the image and coverage of a few glyphs.
struct SizeSample {
    float lineHeight = 0, kerningAV = 0, kerningTo = 0;
    std::vector<float> advances;
    std::vector<Vector2> offsets, sizes;
    std::vector<std::vector<std::uint8_t>> ink;
    bool operator==(const SizeSample&) const = default;
};

constexpr std::u32string_view kSampleGlyphs = U"AVTgjW7%\u00e9";

void Sample(FontLibrary& fonts, FontStyle style, int sizePx, char32_t glyph, SizeSample& into) {
    Font* font = fonts.Get(style, sizePx);
    ASSERT_NE(font, nullptr);
    into.lineHeight = font->LineHeight();
    into.kerningAV = font->Kerning(U'A', U'V');
    into.kerningTo = font->Kerning(U'T', U'o');
    const GlyphImage& g = font->Glyph(glyph);
    into.advances.push_back(g.advance);
    into.offsets.push_back(g.offset);
    into.sizes.push_back(g.size);
    into.ink.push_back(test::StagedCoverage(fonts.Atlas(), static_cast<int>(g.uv.x * GlyphAtlas::kSize),
                                            static_cast<int>(g.uv.y * GlyphAtlas::kSize)));
}

TEST_F(RealFont, AllSizesShareOneFaceAndDrawAsIfEachHadItsOwn) {
    // The game asks for sizes in any order, switching between them glyph by glyph; every size must come out
    // as it does from a face opened for that size alone.
    const std::vector<int> sizes = {9, 14, 24, 25, 40, 72};
    std::vector<SizeSample> shared(sizes.size() * 2);
    for (char32_t glyph : kSampleGlyphs) {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            Sample(fonts, FontStyle::Regular, sizes[i], glyph, shared[2 * i]);
            Sample(fonts, FontStyle::Bold, sizes[sizes.size() - 1 - i], glyph, shared[2 * (sizes.size() - 1 - i) + 1]);
        }
    }
    EXPECT_EQ(fonts.OpenFaceCount(), 2);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
            SCOPED_TRACE(testing::Message() << sizes[i] << " px, " << (style == FontStyle::Bold ? "bold" : "regular"));
            FontLibrary alone;
            SizeSample own;
            for (char32_t glyph : kSampleGlyphs) Sample(alone, style, sizes[i], glyph, own);
            EXPECT_EQ(shared[2 * i + (style == FontStyle::Bold ? 1 : 0)], own);
        }
    }
    // Larger sizes are larger, and the kerning pairs the layout asks for are real ones.
    EXPECT_LT(shared[0].sizes[0].y, shared[10].sizes[0].y);
    EXPECT_LT(shared[10].kerningAV, 0);
}

TEST(FontLibrary, AMissingFaceDrawsAndMeasuresNothing) {
    FontLibrary fonts("", "/nonexistent/DejaVuSans-Bold.ttf");
    EXPECT_FALSE(fonts.HasFace(FontStyle::Regular));
    EXPECT_EQ(fonts.Get(FontStyle::Regular, 20), nullptr);
    EXPECT_EQ(fonts.MeasureText("hello", TextStyle{}), Vector2(0, 0));
    // A face that cannot be opened is reported once and then treated as missing.
    testing::internal::CaptureStderr();
    EXPECT_EQ(fonts.Get(FontStyle::Bold, 20), nullptr);
    EXPECT_EQ(fonts.Get(FontStyle::Bold, 20), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("nonexistent"), std::string::npos);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

}  // namespace
}  // namespace yc
