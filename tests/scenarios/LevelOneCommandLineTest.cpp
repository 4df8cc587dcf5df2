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
#include "tests/support/TempDir.h"

namespace yc {
namespace {

namespace fs = std::filesystem;

fs::path ScriptPath() { return fs::path(__FILE__).parent_path() / "data" / "level1_three_centre_hits.txt"; }

// The program sits at the top of the build folder, the test programs one level down.
fs::path ProgramPath() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "yewcrest"; }

int CountLines(const std::string& text, const std::string& line) {
    int n = 0;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) n += l == line ? 1 : 0;
    return n;
}

TEST(LevelOneFromTheCommandLine, ThreeCentreShotsWinPayAndKeepTheBest) {
    const fs::path program = ProgramPath();
    if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;
    test::TempDir dir("level1-cli");
    std::string error;
    ASSERT_TRUE(PlayerPrefs::Open(dir.path() / "settings.db", &error)) << error;
    PlayerPrefs::SetInt("ArcadeSkipHelp", 1);
    PlayerPrefs::SetInt("UseBow", 1);  // the first bow and arrow, as the shop equips them
    PlayerPrefs::SetInt("UseArrow", 1);
    PlayerPrefs::Close();

    const std::string command = program.string() + " --headless --scene 4 --level 1 --data-dir '" +
                                dir.path().string() + "' --input '" + ScriptPath().string() + "' --frames 720 > '" +
                                (dir.path() / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << test::ReadFileBytes(dir.path() / "out.txt");

    const std::string log = test::ReadFileBytes(dir.path() / "player.log");
    EXPECT_EQ(CountLines(log, "success"), 1);
    EXPECT_EQ(CountLines(log, "Current_Level is 1"), 1);

    ASSERT_TRUE(PlayerPrefs::Open(dir.path() / "settings.db", &error)) << error;
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("unlocklevel"), 1);
    PlayerPrefs::Close();

    Application::SetPersistentDataPath(dir.path());
    IO saved;
    saved.Load();
    EXPECT_EQ(saved.bs_arcade, 20) << "two bull's-eyes win; the third shot finds the level over";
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
