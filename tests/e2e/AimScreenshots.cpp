// The aim and the shot feedback in the real window, at three window sizes (16:9, 4:3 and the smallest
// 16:9), read from the pictures as a player would:
//  - mid-draw: the power bar partly filled, then full and in its full colour, beside the cross hair and
//    clear of the face; the cross hair light on a dark rim, so it stands out from whatever is behind it,
//    and at full power on the gold the scripted arrow then lands in;
//  - after a hit: the ring badge in the gold's colour, readable size, outlined, with the number in it;
//  - after a miss: the word "Miss", large and outlined, and no such word after a hit;
//  - after a hit, nothing overlaps: "Bullseye!" stands under the score, whose digits show whole, and no
//    HUD text lies where a standard bottom banner (320 x 50 pixels) would cover it.
// The level mode is played from the first frame (the help is skipped) by aim_hit.txt and aim_miss.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/ui/Canvas.h"
#include "tests/e2e/GameShot.h"
#include "tests/e2e/Pixels.h"

namespace yc::test {
namespace {

constexpr std::int64_t kPartDrawnFrame = 70, kFullyDrawnFrame = 84, kAfterHitFrame = 170, kAfterMissFrame = 125;

float Lightness(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
// The power bar's fill while the draw grows, and once it is full.
bool Filling(Color c) { return c.r > 0.9f && c.g > 0.8f && c.g < 0.97f && c.b > 0.2f && c.b < 0.5f; }
bool FullPower(Color c) { return c.g > 0.9f && c.r > 0.2f && c.r < 0.5f && c.b > 0.3f && c.b < 0.6f; }
bool Light(Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
bool Dark(Color c) { return Lightness(c) < 0.15f; }
bool Gold(Color c) { return c.r > 0.85f && c.g > 0.7f && c.g < 0.92f && c.b < 0.3f; }
bool MissRed(Color c) { return c.r > 0.85f && c.g > 0.3f && c.g < 0.55f && c.b > 0.25f && c.b < 0.5f; }

struct Found {
    int count = 0;
    Box box{0, 0, 0, 0};
    int Width() const { return box.x1 - box.x0; }
    int Height() const { return box.y1 - box.y0; }
    float CentreX() const { return 0.5f * static_cast<float>(box.x0 + box.x1); }
    float CentreY() const { return 0.5f * static_cast<float>(box.y0 + box.y1); }
};

// The pixels of a colour in a region, with the box around them.
Found Find(const Bitmap& b, Box region, const std::function<bool(Color)>& want) {
    Found f{0, {region.x1, region.y1, region.x0, region.y0}};
    for (int y = region.y0; y < region.y1; ++y)
        for (int x = region.x0; x < region.x1; ++x)
            if (want(b.Pixel(x, y).ToColor())) {
                ++f.count;
                f.box = {std::min(f.box.x0, x), std::min(f.box.y0, y), std::max(f.box.x1, x + 1),
                         std::max(f.box.y1, y + 1)};
            }
    return f;
}

// The connected patches of a colour in a region (four-neighbour), each with its box.
std::vector<Found> Patches(const Bitmap& b, Box region, const std::function<bool(Color)>& want) {
    const int w = region.x1 - region.x0, h = region.y1 - region.y0;
    std::vector<int> label(static_cast<std::size_t>(w * h), -1);
    std::vector<Found> patches;
    std::vector<std::array<int, 2>> stack;
    const auto is = [&](int x, int y) { return want(b.Pixel(region.x0 + x, region.y0 + y).ToColor()); };
    for (int sy = 0; sy < h; ++sy)
        for (int sx = 0; sx < w; ++sx) {
            if (label[static_cast<std::size_t>(sy * w + sx)] >= 0 || !is(sx, sy)) continue;
            Found patch{0, {region.x0 + sx, region.y0 + sy, region.x0 + sx + 1, region.y0 + sy + 1}};
            const int id = static_cast<int>(patches.size());
            label[static_cast<std::size_t>(sy * w + sx)] = id;
            stack.push_back({sx, sy});
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                ++patch.count;
                patch.box = {std::min(patch.box.x0, region.x0 + x), std::min(patch.box.y0, region.y0 + y),
                             std::max(patch.box.x1, region.x0 + x + 1), std::max(patch.box.y1, region.y0 + y + 1)};
                for (const auto [dx, dy] : {std::array{1, 0}, std::array{-1, 0}, std::array{0, 1}, std::array{0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    int& l = label[static_cast<std::size_t>(ny * w + nx)];
                    if (l >= 0 || !is(nx, ny)) continue;
                    l = id;
                    stack.push_back({nx, ny});
                }
            }
            patches.push_back(patch);
        }
    return patches;
}

// Mean lightness of the pixels of a colour within radii of a centre (all pixels when want is empty).
struct Mean {
    float lightness = 0;
    int count = 0;
};
Mean MeanIn(const Bitmap& b, float cx, float cy, float r0, float r1, const std::function<bool(Color)>& want = {}) {
    Mean m;
    double sum = 0;
    const int x0 = std::max(0, static_cast<int>(cx - r1)), x1 = std::min(b.Width(), static_cast<int>(cx + r1) + 1);
    const int y0 = std::max(0, static_cast<int>(cy - r1)), y1 = std::min(b.Height(), static_cast<int>(cy + r1) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            const Color c = b.Pixel(x, y).ToColor();
            if (d < r0 || d > r1 || (want && !want(c))) continue;
            sum += Lightness(c);
            ++m.count;
        }
    m.lightness = m.count ? static_cast<float>(sum / m.count) : 0;
    return m;
}

struct Size {
    const char* name;
    int width, height;
    // Screen pixels per unit of the 1280x720 layout: the HUD scales by the log-average of both axes.
    float Scale() const {
        return Canvas::ScaleFor({static_cast<float>(width), static_cast<float>(height)}, {1280, 720});
    }
    // The middle of the screen, clear of the HUD's corners (lamps, sectors, diagram, buttons).
    Box Middle() const { return {width / 5, height / 5, width * 4 / 5, height * 4 / 5}; }
};
constexpr Size kSizes[] = {{"1280x720", 1280, 720}, {"800x600", 800, 600}, {"640x360", 640, 360}};

// In layout units: the power bar's fill, and the hit badge's outer diameter (150, its ring's band ending
// at 0.476 of its picture).
constexpr float kPowerBarWidth = 8, kPowerBarHeight = 56, kBadgeDiameter = 150 * 0.952f;

class AimScreenshots : public ::testing::TestWithParam<Size> {
protected:
    static void SetUpTestSuite() {
        const char* game = std::getenv("YEWCREST_BIN");
        const char* scripts = std::getenv("YEWCREST_E2E_SCRIPTS");
        ASSERT_NE(game, nullptr) << "YEWCREST_BIN must name the yewcrest program";
        ASSERT_NE(scripts, nullptr) << "YEWCREST_E2E_SCRIPTS must name the folder of aim_hit.txt and aim_miss.txt";
        const char* out = std::getenv("YEWCREST_E2E_OUT");
        const std::filesystem::path folder = out ? out : std::filesystem::temp_directory_path();
        const std::string hit = (std::filesystem::path(scripts) / "aim_hit.txt").string();
        const std::string miss = (std::filesystem::path(scripts) / "aim_miss.txt").string();
        for (const Size& size : kSizes)
            for (const auto& [name, script, frame] :
                 {std::tuple{"partdrawn", hit, kPartDrawnFrame}, std::tuple{"fullydrawn", hit, kFullyDrawnFrame},
                  std::tuple{"afterhit", hit, kAfterHitFrame}, std::tuple{"aftermiss", miss, kAfterMissFrame}}) {
                const std::string key = std::string(size.name) + "_" + name;
                const std::string png = (folder / ("aim_" + key + ".png")).string();
                shots()[key] = TakeGameShot(
                    game,
                    {.input = script, .frame = frame, .size = size.name, .level = "1", .keys = {{"ArcadeSkipHelp", 1}}},
                    png);
            }
    }
    static std::map<std::string, std::optional<Bitmap>>& shots() {
        static std::map<std::string, std::optional<Bitmap>> taken;
        return taken;
    }
    const Bitmap& Shot(const char* name) {
        const std::optional<Bitmap>& shot = shots()[std::string(GetParam().name) + "_" + name];
        EXPECT_TRUE(shot) << name << " is missing";
        if (!shot) throw std::runtime_error("no screenshot");
        EXPECT_EQ(shot->Width(), GetParam().width);
        EXPECT_EQ(shot->Height(), GetParam().height);
        return *shot;
    }
};

// The cross hair's centre: the column and the row with the most light pixels near the power bar, where
// its arms run (the face's white rings are far thinner).
std::optional<Vector2> CrossCentre(const Bitmap& b, Box region) {
    std::vector<int> columns(static_cast<std::size_t>(region.x1 - region.x0)),
        rows(static_cast<std::size_t>(region.y1 - region.y0));
    for (int y = region.y0; y < region.y1; ++y)
        for (int x = region.x0; x < region.x1; ++x)
            if (Light(b.Pixel(x, y).ToColor())) {
                ++columns[static_cast<std::size_t>(x - region.x0)];
                ++rows[static_cast<std::size_t>(y - region.y0)];
            }
    // The middle of the widest run of the best count, so a 4-pixel arm gives its centre line.
    const auto middle = [](const std::vector<int>& counts) -> std::optional<float> {
        const int best = *std::max_element(counts.begin(), counts.end());
        if (best == 0) return std::nullopt;
        int first = -1, last = -1;
        for (int i = 0; i < static_cast<int>(counts.size()); ++i)
            if (counts[static_cast<std::size_t>(i)] * 10 >= best * 8) {
                if (first < 0) first = i;
                last = i;
            }
        return 0.5f * static_cast<float>(first + last + 1);
    };
    const auto x = middle(columns), y = middle(rows);
    if (!x || !y) return std::nullopt;
    return Vector2{static_cast<float>(region.x0) + *x, static_cast<float>(region.y0) + *y};
}

// The face's gold as lit on the range.
bool FaceGold(Color c) { return c.r > 0.75f && c.g > 0.55f && c.b < 0.4f && c.r - c.b > 0.45f; }

TEST_P(AimScreenshots, MidDrawTheBarFillsBesideTheCrossHairWhichSitsOnTheGoldAtFullPower) {
    const Size& size = GetParam();
    const float s = size.Scale();
    const Bitmap &part = Shot("partdrawn"), &full = Shot("fullydrawn");

    const Found bar = Find(full, size.Middle(), FullPower);
    EXPECT_NEAR(bar.Width(), kPowerBarWidth * s, 3) << "a slim bar, in its full-power colour";
    EXPECT_NEAR(bar.Height(), kPowerBarHeight * s, 3 + 0.08f * kPowerBarHeight * s);
    // Around it (the aim moves as the draw grows): earlier, the bar part filled in the filling colour.
    const int reach = static_cast<int>(kPowerBarHeight * s * 2);
    const Box around{bar.box.x0 - reach, bar.box.y0 - reach, bar.box.x1 + reach, bar.box.y1 + reach};
    EXPECT_EQ(Find(full, around, Filling).count, 0);
    const Found filled = Find(part, around, Filling);
    EXPECT_GT(filled.count, bar.count / 20) << "part of the bar is filled";
    EXPECT_LT(filled.count, bar.count * 9 / 10) << "but not all of it";
    EXPECT_EQ(Find(part, around, FullPower).count, 0);

    // The cross beside the bar, level with it: light bars on a dark rim, whatever the sky or grass behind.
    const int side = static_cast<int>(160 * s), band = static_cast<int>(30 * s);
    const int barMiddle = static_cast<int>(bar.CentreY());
    const std::optional<Vector2> centre =
        CrossCentre(full, {std::max(0, bar.box.x0 - side), barMiddle - band, bar.box.x0, barMiddle + band});
    ASSERT_TRUE(centre) << "no cross hair left of the bar";
    const float cx = centre->x, cy = centre->y, crossRadius = 23 * s;
    EXPECT_NEAR(cy, bar.CentreY(), 2) << "the bar stands level with the aim";
    const Mean light = MeanIn(full, cx, cy, 0, crossRadius, Light);
    const Mean dark = MeanIn(full, cx, cy, 0, crossRadius, Dark);
    EXPECT_GT(light.count, static_cast<int>(0.6f * 240 * s * s)) << "four bars and a dot, 4 units thick";
    EXPECT_GT(dark.count, static_cast<int>(0.4f * 400 * s * s)) << "and their rim";
    EXPECT_GT(light.lightness - dark.lightness, 0.75f);

    // At full power the scripted shot lands in the gold, and the cross hair said so before it was loosed:
    // the face's gold shows round its centre, evenly on every side, and the bar stands clear of the face.
    const Box inner{static_cast<int>(cx - 9 * s), static_cast<int>(cy - 9 * s), static_cast<int>(cx + 9 * s) + 1,
                    static_cast<int>(cy + 9 * s) + 1};
    const Found gold = Find(full, inner, FaceGold);
    EXPECT_GT(gold.count, 3) << "no gold round the cross hair's centre";
    EXPECT_NEAR(gold.CentreX(), cx, 2 + 2 * s);
    EXPECT_NEAR(gold.CentreY(), cy, 2 + 2 * s);
    const Found face = Find(full, {bar.box.x0 - side, bar.box.y0 - side, bar.box.x1 + side, bar.box.y1 + side},
                            [](Color c) { return c.b > 0.6f && c.r < 0.35f; });  // the face's blue rings
    ASSERT_GT(face.count, 0) << "no face in view";
    EXPECT_GE(bar.box.x0, face.box.x1) << "the bar covers the face";
}

TEST_P(AimScreenshots, AfterAHitTheBadgeShowsTheGoldsColourReadablyWithTheNumberInIt) {
    const Size& size = GetParam();
    const float s = size.Scale();
    const Bitmap& hit = Shot("afterhit");
    // The badge is a ring: a patch of gold as wide as high, hollow in the middle (the face's gold is a disc).
    const float want = kBadgeDiameter * s;
    std::optional<Found> badge;
    for (const Found& p : Patches(hit, size.Middle(), Gold)) {
        const bool round = std::abs(p.Width() - p.Height()) <= 2 + p.Width() / 10;
        const bool hollow = !Gold(hit.Pixel(static_cast<int>(p.CentreX()), static_cast<int>(p.CentreY())).ToColor());
        if (round && hollow && p.Width() > want * 0.5f) badge = p;
    }
    ASSERT_TRUE(badge) << "no ring badge in the gold's colour";
    EXPECT_NEAR(badge->Width(), want, 3 + 0.08f * want) << "at full size, not a speck";
    const float cx = badge->CentreX(), cy = badge->CentreY(), r = 0.5f * want;
    const Mean rim = MeanIn(hit, cx, cy, r + 1, r + 5 * s, Dark);
    EXPECT_GT(rim.count, static_cast<int>(2 * Mathf::PI * r * s)) << "a dark edge round it";
    EXPECT_GT(MeanIn(hit, cx, cy, 0, 0.7f * r, Light).count, static_cast<int>(60 * s * s)) << "the number in it";
    EXPECT_EQ(Find(hit, {0, 0, size.width, size.height}, MissRed).count, 0) << "no miss word after a hit";
}

TEST_P(AimScreenshots, AfterAMissTheWordMissReadsLargeAndOutlined) {
    const Size& size = GetParam();
    const float s = size.Scale();
    const Bitmap& miss = Shot("aftermiss");
    const Found word = Find(miss, {0, 0, size.width, size.height}, MissRed);
    EXPECT_GT(word.Height(), 35 * s) << "capitals of a 64-unit font";
    EXPECT_GT(word.Width(), 100 * s) << "four letters";
    EXPECT_GT(word.count, static_cast<int>(900 * s * s));
    EXPECT_GT(Find(miss, word.box, Dark).count, word.count / 5) << "an outline round the letters";
}

TEST_P(AimScreenshots, AfterAHitTheBadgeStandsUnderTheScoreAndNoTextIsWhereABannerGoes) {
    const Size& size = GetParam();
    const float s = size.Scale();
    const Bitmap& hit = Shot("afterhit");
    // "Bullseye!": the gold above the badge's ring, in the middle third of the screen.
    const Box middleColumn{size.width / 3, 0, size.width * 2 / 3, size.height};
    std::optional<Found> ring;
    for (const Found& p : Patches(hit, size.Middle(), Gold))
        if (p.Width() > kBadgeDiameter * s * 0.5f) ring = p;
    ASSERT_TRUE(ring) << "no ring badge";
    const Found word = Find(hit, {middleColumn.x0, 0, middleColumn.x1, ring->box.y0}, Gold);
    ASSERT_GT(word.count, static_cast<int>(300 * s * s)) << "no \"Bullseye!\" over the badge";
    // The score's digits, white, in the top row over the word: a two-digit number 52 units high.
    const Found score = Find(hit, {middleColumn.x0, 0, middleColumn.x1, word.box.y0}, Light);
    EXPECT_GT(score.count, static_cast<int>(400 * s * s)) << "the score's digits are covered";
    EXPECT_GT(score.Height(), 30 * s);
    EXPECT_LE(score.box.y1, word.box.y0);
    // The band of a bottom banner holds no HUD text (the texts are white, the lane under them is not).
    const int bannerX = (size.width - 320) / 2;
    const Box banner{bannerX, size.height - 50, bannerX + 320, size.height};
    EXPECT_EQ(Find(hit, banner, Light).count, 0) << "a text where a bottom banner would cover it";
}

INSTANTIATE_TEST_SUITE_P(Sizes, AimScreenshots, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<Size>& param) {
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), 'x', '_');
                             return name;
                         });

}  // namespace
}  // namespace yc::test
