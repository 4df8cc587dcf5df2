// The other three match types in the real game's window: time attack, distance and two players, each
// started from the command line with the first bow and arrow equipped and played by its input script to
// the frame the README shows. Each picture is checked for what tells its mode apart, loosely enough
// that a moved label or a new tree does not break it: the range is in view (no panel over it) and the
// mode's own HUD piece is on screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Bitmap.h"
#include "tests/e2e/GameShot.h"
#include "tests/e2e/Pixels.h"

namespace yc::test {
namespace {

bool SkyBlue(Color c) { return c.b > 0.7f && c.b > c.r + 0.1f; }
bool Grass(Color c) { return c.g > 0.45f && c.g > c.r + 0.1f && c.g > c.b + 0.15f; }
// The time bar's fill while it is nearly full.
bool BarGreen(Color c) { return c.g > 0.7f && c.r < 0.45f && c.b < 0.6f; }
// The hearts of the lives left.
bool HeartRed(Color c) { return c.r > 0.75f && c.g < 0.35f && c.b < 0.45f; }
// The players' column panels: player 1's slate blue and player 2's bronze.
bool SlateBlue(Color c) { return c.b > 0.35f && c.b > c.r + 0.1f && c.r < 0.4f && c.g < 0.45f; }
bool Bronze(Color c) { return c.r > 0.4f && c.r > c.b + 0.15f && c.g > 0.3f && c.g < c.r; }

struct Mode {
    const char* name;   // the picture's file name and its input script's stem
    const char* scene;  // its scene index
    int frame;          // the frame the picture is taken at
};
constexpr Mode kModes[] = {{"time_attack", "3", 59}, {"distance", "2", 59}, {"two_players", "5", 175}};

std::optional<Bitmap> Take(const Mode& mode) {
    const char* game = std::getenv("YEWCREST_BIN");
    const char* scripts = std::getenv("YEWCREST_E2E_SCRIPTS");
    const char* out = std::getenv("YEWCREST_E2E_OUT");
    if (!game || !scripts) {
        ADD_FAILURE() << "YEWCREST_BIN and YEWCREST_E2E_SCRIPTS must name the game and its input scripts";
        return std::nullopt;
    }
    const std::filesystem::path folder = out ? out : std::filesystem::temp_directory_path();
    const std::string png = (folder / (std::string(mode.name) + ".png")).string();
    const std::string input = (std::filesystem::path(scripts) / (std::string(mode.name) + "_screenshot.txt")).string();
    return TakeGameShot(game, {.input = input, .frame = mode.frame, .scene = mode.scene}, png);
}

// The range shows around the HUD: sky over the middle of the top half, grass across the bottom.
void ExpectTheRangeInView(const Bitmap& shot, const char* mode) {
    const int w = shot.Width(), h = shot.Height();
    EXPECT_GT(Count(shot, {w / 3, h / 4, 2 * w / 3, h / 2}, SkyBlue), w * h / 60) << mode << ": no sky in view";
    EXPECT_GT(Count(shot, {0, 3 * h / 4, w, h}, Grass), w * h / 20) << mode << ": no grass in view";
}

TEST(ModeScreenshots, EachModeShowsItsRangeAndItsOwnHud) {
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        const std::optional<Bitmap> shot = Take(mode);
        ASSERT_TRUE(shot);
        ASSERT_EQ(shot->Width(), 1280);
        ASSERT_EQ(shot->Height(), 720);
        ExpectTheRangeInView(*shot, mode.name);
        const Box topBand{0, 0, 1280, 180}, topLeft{0, 0, 400, 240};
        const std::string_view name = mode.name;
        if (name == "time_attack") {
            EXPECT_GT(Count(*shot, topBand, BarGreen), 3000) << "the full time bar at the top";
        } else if (name == "distance") {
            EXPECT_GT(Count(*shot, topLeft, HeartRed), 150) << "three hearts at the top left";
        } else {
            EXPECT_GT(Count(*shot, topBand, SlateBlue), 5000) << "player 1's column";
            EXPECT_GT(Count(*shot, topBand, Bronze), 5000) << "player 2's column";
        }
    }
}

}  // namespace
}  // namespace yc::test
