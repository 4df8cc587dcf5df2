// The level-1 range in the real window at three screen sizes (16:9, 4:3 and a small 16:9), checked by
// its pixels as a player would look at it:
//  - at rest and mid-draw in the first-person view: the face's size in pixels, measured from the area
//    of its blue ring, must let the player aim at a ring;
//  - in the side view: the bow, the nocked arrow and the target are all in the picture, the bow drawn
//    thick enough to read as a bow.
// No golden images: colours in regions, so a new tree or a changed HUD does not break it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"
#include "game/data/PrefKeys.h"
#include "tests/e2e/GameShot.h"
#include "tests/e2e/Pixels.h"

namespace yc::test {
namespace {

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{1280, 720}, {800, 600}, {640, 360}};

enum class Shot { AtRest, MidDraw, SideView };
constexpr std::int64_t kAtRestFrame = 40, kMidDrawFrame = 70, kSideViewFrame = 200;

bool Blue(Color c) { return c.b > 0.55f && c.r < 0.3f && c.g < 0.75f; }
bool Red(Color c) { return c.r > 0.6f && c.g < 0.3f && c.b < 0.3f; }
// The bow's laminated wood and riser (redder than bark).
bool BowWood(Color c) { return c.r > 0.06f && c.r < 0.45f && c.g < c.r * 0.65f && c.b < c.r * 0.6f; }
bool Sky(Color c) { return c.b > 0.6f && c.b > c.r + 0.1f; }
// An arrow's wooden shaft, brown and redder than the straw.
bool Shaft(Color c) { return c.r > 0.25f && c.r < 0.7f && c.g > c.r * 0.45f && c.g < c.r * 0.75f && c.b < c.r * 0.5f; }
// The straw boss behind the face, which is what the side view sees of the target.
bool Straw(Color c) { return c.r > 0.6f && c.g > c.r * 0.75f && c.g < c.r * 0.95f && c.b < c.r * 0.6f; }

// The script presses nothing until the draw; the side view is one tap on the HUD's View button, whose
// place on the screen follows the canvas's scale (laid out for 1280x720, scaled by the geometric mean
// of the width and height ratios): 165 by 55 canvas units in from the top right corner.
std::string Script(Shot shot, Size size) {
    if (shot == Shot::AtRest) return "";
    if (shot == Shot::MidDraw) return "50 down 0.5 0.5\n";
    const float scale = std::sqrt(size.width / 1280.0f * size.height / 720.0f);
    const float x = 1.0f - 165.0f * scale / static_cast<float>(size.width);
    const float y = 1.0f - 55.0f * scale / static_cast<float>(size.height);
    return "20 down " + std::to_string(x) + " " + std::to_string(y) + "\n21 up " + std::to_string(x) + " " +
           std::to_string(y) + "\n";
}

class RangeScreenshots : public ::testing::TestWithParam<Size> {
protected:
    static void SetUpTestSuite() {
        const char* game = std::getenv("YEWCREST_BIN");
        ASSERT_NE(game, nullptr) << "YEWCREST_BIN must name the yewcrest program";
        const char* out = std::getenv("YEWCREST_E2E_OUT");
        const std::filesystem::path folder = out ? out : std::filesystem::temp_directory_path();
        for (const Size& size : kSizes)
            for (auto [shot, frame, name] :
                 {std::tuple{Shot::AtRest, kAtRestFrame, "rest"}, std::tuple{Shot::MidDraw, kMidDrawFrame, "middraw"},
                  std::tuple{Shot::SideView, kSideViewFrame, "sideview"}}) {
                const std::string tag = std::to_string(size.width) + "x" + std::to_string(size.height) + "_" + name;
                shots()[Key(size, shot)] = Take(game, size, Script(shot, size), frame, folder / ("range_" + tag));
            }
    }

    static std::optional<Bitmap> Take(const std::string& game, Size size, const std::string& script, std::int64_t frame,
                                      const std::filesystem::path& stem) {
        const std::filesystem::path input = stem.string() + ".txt";
        std::ofstream(input) << script;
        const std::string dimensions = std::to_string(size.width) + "x" + std::to_string(size.height);
        return TakeGameShot(game,
                            {.input = input.string(),
                             .frame = frame,
                             .size = dimensions,
                             .level = "1",
                             .keys = {{std::string(PrefKeys::kArcadeSkipHelp), 1}}},
                            stem.string() + ".png");
    }

    static std::string Key(Size size, Shot shot) {
        return std::to_string(size.width) + "x" + std::to_string(size.height) + "/" +
               std::to_string(static_cast<int>(shot));
    }
    static std::map<std::string, std::optional<Bitmap>>& shots() {
        static std::map<std::string, std::optional<Bitmap>> taken;
        return taken;
    }
    const Bitmap* ShotOf(Shot shot) {
        const std::optional<Bitmap>& s = shots()[Key(GetParam(), shot)];
        if (!s) return nullptr;
        EXPECT_EQ(s->Width(), GetParam().width);
        EXPECT_EQ(s->Height(), GetParam().height);
        return &*s;
    }

    // The face's width in pixels, from the width of its blue ring (rings 5 and 6, out to 0.6 of the
    // face's radius) in the middle of the screen, where the first-person view has it. The aim drawn over
    // the face's middle leaves the blue's outer edge in sight.
    static Box Middle(const Bitmap& b) {
        return {b.Width() * 3 / 10, b.Height() * 3 / 10, b.Width() * 7 / 10, b.Height() * 7 / 10};
    }
    static float FaceWidth(const Bitmap& b) {
        const Box m = Middle(b);
        int left = m.x1, right = m.x0 - 1;
        for (int y = m.y0; y < m.y1; ++y)
            for (int x = m.x0; x < m.x1; ++x)
                if (Blue(b.Pixel(x, y).ToColor())) left = std::min(left, x), right = std::max(right, x);
        return right < left ? 0.0f : static_cast<float>(right - left + 1) / 0.6f;
    }
};

TEST_P(RangeScreenshots, TheFaceIsBigEnoughToAimAtARing) {
    const Bitmap* rest = ShotOf(Shot::AtRest);
    const Bitmap* drawing = ShotOf(Shot::MidDraw);
    ASSERT_TRUE(rest && drawing);
    // At 1280x720 the face is 60 px across while drawing; the first-person lens keeps its vertical
    // angle, so at other sizes it scales with the screen's height (a little lost to smoothing when small).
    const float perHeight = static_cast<float>(GetParam().height) / 720.0f;
    const float tolerance = GetParam().height < 500 ? 0.85f : 1.0f;
    EXPECT_GE(FaceWidth(*drawing), 60.0f * perHeight * tolerance) << "mid-draw";
    EXPECT_GE(FaceWidth(*rest), 22.0f * perHeight * tolerance) << "at rest, through the wide lens";
    EXPECT_GT(FaceWidth(*drawing), FaceWidth(*rest) * 2.0f) << "drawing the bow zooms in";
    EXPECT_GT(Count(*drawing, Middle(*drawing), Red), 0) << "the rings inside show";
}

TEST_P(RangeScreenshots, TheSideViewShowsTheBowTheArrowAndTheTarget) {
    const Bitmap* side = ShotOf(Shot::SideView);
    ASSERT_TRUE(side);
    const int w = side->Width(), h = side->Height();
    // The bow stands at the right, where the side view frames the nocked arrow: its bounds from its
    // dark laminated wood.
    Box bow{w, h, 0, 0};
    for (int y = h / 5; y < h * 3 / 4; ++y)
        for (int x = w * 3 / 4; x < w; ++x)
            if (BowWood(side->Pixel(x, y).ToColor()))
                bow = {std::min(bow.x0, x), std::min(bow.y0, y), std::max(bow.x1, x + 1), std::max(bow.y1, y + 1)};
    ASSERT_LT(bow.x0, bow.x1) << "no bow at the right of the side view";
    EXPECT_LT(bow.x1, w - 2) << "the bow is inside the picture";
    EXPECT_GT(bow.y1 - bow.y0, h / 25) << "the bow is tall enough to see";
    // Its upper limb against the sky, a quarter of the way down: the widest run of anything but sky.
    const int row = bow.y0 + (bow.y1 - bow.y0) / 4;
    int run = 0, thickness = 0;
    for (int x = std::max(0, bow.x0 - 2); x < std::min(w, bow.x1 + 2); ++x) {
        run = Sky(side->Pixel(x, row).ToColor()) ? 0 : run + 1;
        thickness = std::max(thickness, run);
    }
    // At 1280x720 three pixels; the other sizes see the range from farther off.
    EXPECT_GE(thickness, GetParam().width >= 1280 ? 3 : 2) << "the limb is no broken one-pixel line";
    // The nocked arrow lies across the bow towards the target.
    const Box around{std::max(0, bow.x0 - h / 12), bow.y0, bow.x1, bow.y1};
    EXPECT_GT(Count(*side, around, Shaft), h / 80) << "the arrow's shaft";
    // The target at the left, edge-on: its straw boss, wholly inside the picture.
    const Box left{0, 0, w / 3, h};
    EXPECT_GT(Count(*side, left, Straw), h / 4) << "the target's boss";
    EXPECT_EQ(Count(*side, {0, 0, 2, h}, Straw), 0) << "not cut by the screen's edge";
    // Below the horizon the cut through the ground: soil, browner than any grass or sky, between the HUD's
    // corners.
    const Box below{w / 3, h * 3 / 4, w * 2 / 3, h * 3 / 4 + 4};
    const auto soil = [](Color c) { return c.r > c.g + 0.04f && c.g > c.b + 0.04f && c.r < 0.6f; };
    EXPECT_EQ(Count(*side, below, soil), (below.x1 - below.x0) * (below.y1 - below.y0));
}

INSTANTIATE_TEST_SUITE_P(Sizes, RangeScreenshots, ::testing::ValuesIn(kSizes), [](const auto& size) {
    return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
});

}  // namespace
}  // namespace yc::test
