// The real game in a real window: starts build/yewcrest in the level mode under Xvfb with an input script
// and a screenshot frame, three times, and checks each picture by its pixels as a player would look at it:
//  - at the start: sky above, the target's ring colours where it stands, the bow, the HUD's texts;
//  - mid-draw: the aim's cross hair and the string drawn back to the archer;
//  - after a hit: the arrow in the face, the hit lamps lit and the score changed;
//  - just after the release: the camera chases the arrow with no bow limb in the picture;
//  - the HUD's squares: the unlit sectors are dimmed ring colours on the meadow, and on the snow place the
//    white squares keep a dark rim.
// No golden images: colours in regions, so a changed tree or a new font does not break it.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "tests/e2e/GameShot.h"
#include "tests/e2e/Pixels.h"
#include "tests/support/TempDir.h"

namespace yc::test {
namespace {

// The script (tests/e2e/level1_hit.txt) starts from a fresh data folder with the first bow and arrow
// equipped: it ticks "Don't show this again" on the start panel and restarts, then draws one arrow and looses it into
// the gold.
constexpr std::int64_t kStartFrame = 50, kMidDrawFrame = 80, kAfterHitFrame = 170, kChaseFrame = 90;

// Colours as a player names them, loose enough for lighting and fog.
bool Yellow(Color c) { return c.r > 0.75f && c.g > 0.6f && c.b < 0.35f; }
bool Red(Color c) { return c.r > 0.6f && c.g < 0.3f && c.b < 0.3f; }
bool Blue(Color c) { return c.b > 0.55f && c.r < 0.3f && c.g < 0.75f; }
bool Black(Color c) { return c.r < 0.15f && c.g < 0.15f && c.b < 0.15f; }
bool White(Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }
bool SkyBlue(Color c) { return c.b > 0.7f && c.b > c.r + 0.1f; }
bool HudGold(Color c) { return c.r > 0.85f && c.g > 0.7f && c.b < 0.6f; }
bool Green(Color c) { return c.g > 0.85f && c.r < 0.25f && c.b < 0.35f; }
// The bow's dark laminated wood.
bool DarkWood(Color c) { return c.r < 0.45f && c.r > 0.06f && c.g < c.r * 0.8f && c.b < c.r * 0.7f; }
// The string: off-white, warmer than the sky behind it.
bool String(Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.75f && c.r >= c.b; }
// An arrow's wooden shaft: brown, darker and redder than the straw boss around the face (and no colour
// of the face itself).
bool Shaft(Color c) { return c.r > 0.25f && c.r < 0.7f && c.g > c.r * 0.45f && c.g < c.r * 0.75f && c.b < c.r * 0.5f; }

struct Named {
    const char* name;
    bool (*is)(Color);
};
// White is left out: from afar and in shade it is not far from the pale sky.
constexpr Named kRingColours[] = {{"yellow", Yellow}, {"red", Red}, {"blue", Blue}, {"black", Black}};

class PlayScreenshots : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* game = std::getenv("YEWCREST_BIN");
        const char* script = std::getenv("YEWCREST_E2E_INPUT");
        ASSERT_NE(game, nullptr) << "YEWCREST_BIN must name the yewcrest program";
        ASSERT_NE(script, nullptr) << "YEWCREST_E2E_INPUT must name the input script";
        const char* out = std::getenv("YEWCREST_E2E_OUT");
        const std::filesystem::path folder = out ? out : std::filesystem::temp_directory_path();
        for (const auto& [name, frame] : {std::pair{"start", kStartFrame}, std::pair{"middraw", kMidDrawFrame},
                                          std::pair{"afterhit", kAfterHitFrame}}) {
            const std::string png = (folder / (std::string("level1_") + name + ".png")).string();
            shots().push_back(Take(game, script, frame, png));
        }
        // A few frames after the release, while the camera flies behind the arrow through the bow's place.
        shots().push_back(Take(game, script, kChaseFrame, (folder / "level1_chase.png").string()));
        // Level 11 stands on the snow field.
        shots().push_back(TakeGameShot(game, {.input = script, .frame = kStartFrame, .level = "11"},
                                       (folder / "level11_start.png").string()));
    }

    // Runs the level mode to the frame and loads its screenshot; empty when the game failed.
    static std::optional<Bitmap> Take(const std::string& game, const std::string& script, std::int64_t frame,
                                      const std::string& png) {
        return TakeGameShot(game, {.input = script, .frame = frame, .level = "1"}, png);
    }

    static std::vector<std::optional<Bitmap>>& shots() {
        static std::vector<std::optional<Bitmap>> taken;
        return taken;
    }
    static const Bitmap& Shot(int i) { return *shots()[static_cast<std::size_t>(i)]; }
    void SetUp() override {
        for (const auto& s : shots()) ASSERT_TRUE(s) << "a screenshot is missing";
        ASSERT_EQ(Shot(0).Width(), 1280);
        ASSERT_EQ(Shot(0).Height(), 720);
    }

    // Where things are at 1280x720 in the first-person view that the level starts in.
    static constexpr Box kSkyLeft{300, 200, 450, 260}, kSkyRight{850, 200, 1000, 260};
    static constexpr Box kTargetFar{612, 335, 680, 385};  // the face, 36 m away through a 110 degree lens
    static constexpr Box kBowAtRest{690, 230, 760, 490};
    static constexpr Box kObjective{480, 15, 800, 50}, kScore{560, 55, 720, 112}, kArrowsLeft{90, 60, 130, 100};
    static constexpr Box kCrossHair{590, 330, 690, 430};
    static constexpr Box kDrawnString{860, 100, 1000, 700};
    static constexpr Box kLamps{60, 130, 100, 200};
    static constexpr Box kRaisedLimb{780, 60, 1000, 300};
    // The face seen by the camera that chased the arrow, and its gold, where the arrow stands.
    static constexpr Box kTargetNear{520, 305, 755, 540}, kGold{615, 400, 660, 445};
};

TEST_F(PlayScreenshots, AtTheStartTheRangeTheBowAndTheHudAreThere) {
    const Bitmap& start = Shot(0);
    const int skyPixels = (kSkyLeft.x1 - kSkyLeft.x0) * (kSkyLeft.y1 - kSkyLeft.y0);
    EXPECT_EQ(Count(start, kSkyLeft, SkyBlue), skyPixels);
    EXPECT_EQ(Count(start, kSkyRight, SkyBlue), skyPixels);
    // The far face is small, but each of its colours shows.
    for (const Named& colour : kRingColours) {
        SCOPED_TRACE(colour.name);
        EXPECT_GE(Count(start, kTargetFar, colour.is), 1);
    }
    EXPECT_GT(Count(start, kBowAtRest, DarkWood), 150);
    EXPECT_GT(Count(start, kObjective, HudGold), 150) << "the objective's title";
    EXPECT_GT(Count(start, kScore, White), 150) << "the score";
    EXPECT_GT(Count(start, kArrowsLeft, White), 60) << "the arrows left";
    EXPECT_EQ(Count(start, kLamps, Green), 0);
}

TEST_F(PlayScreenshots, MidDrawTheAimShowsAndTheStringIsDrawnBack) {
    const Bitmap &start = Shot(0), &drawing = Shot(1);
    EXPECT_EQ(Count(start, kCrossHair, White), 0);
    EXPECT_GT(Count(drawing, kCrossHair, White), 8) << "the cross hair of the first-person aim";
    EXPECT_EQ(Count(start, kDrawnString, String), 0);
    EXPECT_GT(Count(drawing, kDrawnString, String), 300) << "the string pulled back towards the archer";
    // The bow is raised to the eye: its upper limb now fills the sky at the upper right.
    EXPECT_EQ(Count(start, kRaisedLimb, DarkWood), 0);
    EXPECT_GT(Count(drawing, kRaisedLimb, DarkWood), 300);
}

TEST_F(PlayScreenshots, AfterAHitTheArrowIsInTheFaceAndTheHudCountsIt) {
    const Bitmap &start = Shot(0), &hit = Shot(2);
    for (const Named& colour : kRingColours) {
        SCOPED_TRACE(colour.name);
        EXPECT_GT(Count(hit, kTargetNear, colour.is), 100);
    }
    // Stuck square to the face, the arrow shows as a short stub with its fletching, all over the gold.
    EXPECT_GT(Count(hit, kGold, Yellow), 1000);
    EXPECT_GT(Count(hit, kGold, [](Color c) { return Shaft(c) || White(c); }), 8) << "the arrow's stub in the gold";
    EXPECT_GT(Count(hit, kGold, Black), 40) << "the dark collar that rims the stuck arrow's nock";
    EXPECT_GT(Count(hit, kLamps, Green), 300) << "the hit lamps";
    int changed = 0;
    for (int y = kScore.y0; y < kScore.y1; ++y)
        for (int x = kScore.x0; x < kScore.x1; ++x) {
            const Color a = start.Pixel(x, y).ToColor(), b = hit.Pixel(x, y).ToColor();
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.6f;
        }
    EXPECT_GT(changed, 150) << "the score shows a new number";
    EXPECT_GT(Count(hit, kScore, White), Count(start, kScore, White)) << "a bigger number: two digits";
}

// The camera follows the loosed arrow from behind, starting behind the bow: no limb sweeps through the picture.
TEST_F(PlayScreenshots, OnReleaseTheBowStaysOutOfTheChase) {
    const Bitmap &drawing = Shot(1), &chase = Shot(3);
    const Box swept{660, 0, 1000, 340};  // the sky where the raised bow stood and a passing limb would be
    EXPECT_GT(Count(drawing, swept, DarkWood), 300) << "the bow in view while drawing";
    EXPECT_LT(Count(chase, swept, DarkWood), 20) << "a limb in the chase";
}

// The five sector squares along the bottom left, white to yellow, 44 canvas units with 8 between, 30 in from
// the corner (the canvas is 1280x720 units here), each on a dark plate 3 units wider.
constexpr int kSectorSize = 44, kSectorStep = 52, kSectorInset = 30, kPlateRim = 3;
Box SectorSquare(int slot, int shrink = 0) {
    const int x = kSectorInset + kSectorStep * slot, y = 720 - kSectorInset - kSectorSize;
    return {x + shrink, y + shrink, x + kSectorSize - shrink, y + kSectorSize - shrink};
}
float Brightest(Color c) { return std::max({c.r, c.g, c.b}); }

// Unlit, a sector square is its ring's colour dimmed, whatever is behind it: no grass shows through.
TEST_F(PlayScreenshots, UnlitSectorSquaresAreDimmedRingColours) {
    const Bitmap& start = Shot(0);
    struct Slot {
        const char* name;
        bool (*reads)(Color);
    } const slots[] = {
        {"white", [](Color c) { return std::abs(c.r - c.g) < 0.08f && std::abs(c.g - c.b) < 0.08f && c.r > 0.3f; }},
        {"black", [](Color c) { return Brightest(c) < 0.15f; }},
        {"blue", [](Color c) { return c.b > c.r + 0.15f && c.b > c.g + 0.05f; }},
        {"red", [](Color c) { return c.r > c.g + 0.2f && c.r > c.b + 0.2f; }},
        {"yellow", [](Color c) { return c.r > 0.3f && c.g > 0.25f && c.b < 0.5f * c.r; }},
    };
    for (int slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE(slots[slot].name);
        const Box square = SectorSquare(slot, 6);  // inside the square, clear of its edge
        const int pixels = (square.x1 - square.x0) * (square.y1 - square.y0);
        EXPECT_EQ(Count(start, square, slots[slot].reads), pixels) << "reads as its ring's colour";
        EXPECT_EQ(Count(start, square, [](Color c) { return Brightest(c) > 0.8f; }), 0) << "dimmed, not lit";
    }
}

// On snow a white square would vanish: the white sector and the white ring of the "last arrow" diagram stand on
// dark plates.
TEST_F(PlayScreenshots, OnSnowTheWhiteSquaresKeepADarkRim) {
    const Bitmap& snow = Shot(4);
    const auto dark = [](Color c) { return Brightest(c) < 0.25f; };
    // The plate's rim left of the white sector square, a pixel in from its edges.
    const Box square = SectorSquare(0);
    const Box rim{square.x0 - kPlateRim + 1, square.y0, square.x0 - 1, square.y1};
    EXPECT_EQ(Count(snow, rim, dark), (rim.x1 - rim.x0) * (rim.y1 - rim.y0)) << "the white sector's rim";
    // The diagram, centred 110 units in from the bottom right corner: its plate shows left of the white ring.
    const int diagramLeft = 1280 - 110 - 49;  // the 61-unit face drawn 1.6 times
    const Box diagramRim{diagramLeft - 4, 720 - 130, diagramLeft - 1, 720 - 90};
    EXPECT_GT(Count(snow, diagramRim, dark), (diagramRim.x1 - diagramRim.x0) * (diagramRim.y1 - diagramRim.y0) * 3 / 4)
        << "the diagram's rim";
    // Without the plates the snow shows there.
    EXPECT_EQ(Count(snow, rim, [](Color c) { return Brightest(c) > 0.7f; }), 0);
}

// Without a display no window or GL context can be made: one line says why and the status is 1.
TEST(PlayWithoutDisplay, SaysWhyAndExitsWithStatusOne) {
    const char* game = std::getenv("YEWCREST_BIN");
    ASSERT_NE(game, nullptr);
    TempDir data("play-e2e");
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<std::string> args = {game, "--scene", "4", "--data-dir", data.path().string(), "--frames", "5"};
    std::vector<std::string> env = {"SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0"};
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string said;
    char buffer[1024];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(said.find("yewcrest: no display for the window"), std::string::npos) << said;
}

}  // namespace
}  // namespace yc::test
