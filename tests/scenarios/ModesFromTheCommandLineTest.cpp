// Time attack, distance and two players run by the real program, as a bug report or a bot
// would: `yewcrest --headless --scene 3|2|5 --data-dir DIR [--input FILE]`, start panels skipped
// by their keys in the store, and what the run leaves behind read back.
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/data/IO.h"
#include "tests/support/GameRun.h"

namespace yc {
namespace {

class ModesFromTheCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::GameRun::ProgramExists()) GTEST_SKIP() << "no program at " << test::GameRun::Program();
    }
    // The records of the save file the run left.
    static void ReadSaved(const test::GameRun& run, IO& into) {
        Application::SetPersistentDataPath(run.dir());
        into.Load();
    }
};

TEST_F(ModesFromTheCommandLine, TimeAttackWithNoInputEndsWhenTheBarIsEmpty) {
    test::GameRun run("time-attack-cli");
    run.SetInts({{"TimeSkipHelp", 1}, {"UseBow", 1}, {"UseArrow", 1}});
    ASSERT_EQ(run.Run({"--scene", "3", "--frames", "2000"}), 0) << run.Output();
    EXPECT_EQ(run.CountLogLines("Time Attack : Time Up"), 1);
    EXPECT_TRUE(std::filesystem::exists(run.dir() / "gameData.dat"));
    IO saved;
    ReadSaved(run, saved);
    EXPECT_EQ(saved.bs_arcade, 0);
}

TEST_F(ModesFromTheCommandLine, DistanceWithEveryArrowInTheGroundEndsAfterThreeMisses) {
    test::GameRun run("distance-cli");
    run.SetInts({{"DistanceSkipHelp", 1}, {"UseBow", 1}, {"UseArrow", 1}});
    const std::string script = test::GameRun::Script("distance_three_taps.txt").string();
    ASSERT_EQ(run.Run({"--scene", "2", "--input", script, "--frames", "1000"}), 0) << run.Output();
    EXPECT_EQ(run.CountLogLines("Distance Mode : End Of Game"), 1);
    std::string error;
    ASSERT_TRUE(PlayerPrefs::Open(run.dir() / "settings.db", &error)) << error;
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("BestDistance"), 10.0f) << "the start distance, with no best before";
    PlayerPrefs::Close();
    IO saved;
    ReadSaved(run, saved);
    EXPECT_FLOAT_EQ(saved.bs_distance, 10.0f);
}

TEST_F(ModesFromTheCommandLine, TwoPlayersTapSixteenTurnsToTheResult) {
    test::GameRun run("two-players-cli");
    run.SetInts({{"ArcadeSkipHelp", 1}, {"UseBow", 1}, {"UseArrow", 1}});
    const std::string script = test::GameRun::Script("two_players_sixteen_taps.txt").string();
    ASSERT_EQ(run.Run({"--scene", "5", "--input", script, "--frames", "2700"}), 0) << run.Output();
    EXPECT_EQ(run.CountLogLines("Control1V1 : End Of Game"), 1);
}

}  // namespace
}  // namespace yc
