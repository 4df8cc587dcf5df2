// Level 1 played by the real program from an input script, as a bug report or a bot
// would run it: `yewcrest --headless --scene 4 --level 1 --data-dir DIR --input FILE`.
// The script was written by the aiming helper (the disabled test below writes it anew).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/data/IO.h"
#include "game/match/GameController.h"
#include "tests/support/ArcadeSceneFixture.h"
#include "tests/support/GameRun.h"
#include "tests/support/ResultChecks.h"

namespace yc {
namespace {

namespace fs = std::filesystem;

fs::path ScriptPath() { return test::GameRun::Script("level1_three_centre_hits.txt"); }

TEST(LevelOneFromTheCommandLine, ThreeCentreShotsWinPayAndKeepTheBest) {
    if (!test::GameRun::ProgramExists()) GTEST_SKIP() << "no program at " << test::GameRun::Program();
    test::GameRun run("level1-cli");
    run.SetInts({{"ArcadeSkipHelp", 1}, {"UseBow", 1}, {"UseArrow", 1}});
    ASSERT_EQ(run.Run({"--scene", "4", "--level", "1", "--input", ScriptPath().string(), "--frames", "720"}), 0)
        << run.Output();
    EXPECT_EQ(run.CountLogLines("success"), 1);
    EXPECT_EQ(run.CountLogLines("Current_Level is 1"), 1);

    ASSERT_TRUE(test::Succeeded(PlayerPrefs::Open(run.dir() / "settings.db")));
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("unlocklevel"), 1);
    PlayerPrefs::Close();

    Application::SetPersistentDataPath(run.dir());
    IO saved;
    saved.Load();
    EXPECT_EQ(saved.bs_arcade, 20) << "two bull's-eyes win; the third shot finds the level over";
}

TEST(LevelOneFromTheCommandLine, ARunThatEndsRightAfterTheGoalStillPaysTheWin) {
    if (!test::GameRun::ProgramExists()) GTEST_SKIP() << "no program at " << test::GameRun::Program();
    // The first frame count whose run logs the goal: the run ends there, 3 s before the success panel.
    const auto reachesGoal = [](int frames, int& coins, int& unlocked) {
        test::GameRun run("level1-early-quit");
        run.SetInts({{"ArcadeSkipHelp", 1}, {"UseBow", 1}, {"UseArrow", 1}});
        EXPECT_EQ(run.Run({"--scene", "4", "--level", "1", "--input", ScriptPath().string(), "--frames",
                           std::to_string(frames)}),
                  0)
            << run.Output();
        EXPECT_TRUE(test::Succeeded(PlayerPrefs::Open(run.dir() / "settings.db")));
        coins = PlayerPrefs::GetInt("TotalCoins");
        unlocked = PlayerPrefs::GetInt("unlocklevel");
        PlayerPrefs::Close();
        return run.CountLogLines("success") == 1;
    };
    int coins = 0, unlocked = 0, low = 1, high = 720;  // high reaches the goal, as the test above shows
    while (low < high) {
        const int mid = (low + high) / 2;
        if (reachesGoal(mid, coins, unlocked))
            high = mid;
        else
            low = mid + 1;
    }
    ASSERT_TRUE(reachesGoal(high, coins, unlocked));
    EXPECT_EQ(coins, 100) << "paid at the quit, frames after the goal at " << high;
    EXPECT_EQ(unlocked, 1);
}

// Writes the script: the View button switches to the side view, then three shots with the
// drag the aiming helper finds for the bull's-eye, each when the last arrow's lock is over.
class LevelOneScript : public test::ArcadeSceneFixture {};

TEST_F(LevelOneScript, DISABLED_Write) {
    SelectLevel(1);
    const Vector2 drag = AimAt(RingHeight(10));
    LoadLevel(1);
    const Rect view = GameObject::Find("ViewButton")->GetComponent<RectTransform>()->GetScreenRect();
    const Vector2 button{view.center().x / static_cast<float>(Screen::width()),
                         view.center().y / static_cast<float>(Screen::height())};
    std::ofstream out(ScriptPath());
    out << "# Level 1 from the command line (ArcadeSkipHelp = 1 in the store): the View button, then\n"
           "# three drags that the aiming helper found for the bull's-eye in the side view.\n"
           "# Written by LevelOneScript.DISABLED_Write (--gtest_also_run_disabled_tests).\n";
    char line[96];
    std::snprintf(line, sizeof line, "5 down %.4f %.4f\n6 up %.4f %.4f\n", button.x, button.y, button.x, button.y);
    out << line;
    for (int shot = 0; shot < 3; ++shot) {
        const int start = 30 + 200 * shot;
        std::snprintf(line, sizeof line, "%d down 0.5 0.5\n", start);
        out << line;
        for (int i = 1; i <= 6; ++i) {
            const Vector2 at = Vector2{0.5f, 0.5f} + drag * (static_cast<float>(i) / 6.0f);
            std::snprintf(line, sizeof line, "%d move %.6f %.6f\n", start + i, at.x, at.y);
            out << line;
        }
        std::snprintf(line, sizeof line, "%d up %.6f %.6f\n", start + 7, 0.5f + drag.x, 0.5f + drag.y);
        out << line;
    }
}

}  // namespace
}  // namespace yc
