// Time attack, distance and two players run by the real program, as a bug report or a bot
// would: `yewcrest --headless --scene 3|2|5 --data-dir DIR [--input FILE]`, start panels skipped
// by their keys in the store, and what the run leaves behind read back.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/assets/environments/Places.h"
#include "game/data/IO.h"
#include "tests/support/GameRun.h"
#include "tests/support/ResultChecks.h"

namespace yc {
namespace {

// Runs the program with its preferences written first, then judges it by exit status, by how often
// a log line appears and by the files in the run's folder. PlayerPrefs and the persistent data
// path are static state of the test process, so a store opened here is closed again and the path
// is pointed at the run's folder before a save is loaded. The seed rule is tested apart from the
// fixture, by parsing arguments in this process.
class ModesFromTheCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip raised in SetUp also keeps the test body from running.
        if (!test::GameRun::ProgramExists()) GTEST_SKIP() << "no program at " << test::GameRun::Program();
    }
    // The records of the save file the run left.
    static void ReadSaved(const test::GameRun& run, IO& into) {
        // Load takes no path, so the folder has to be set first.
        Application::SetPersistentDataPath(run.dir());
        into.Load();
    }
};

TEST_F(ModesFromTheCommandLine, TimeAttackWithNoInputEndsWhenTheBarIsEmpty) {
    test::GameRun run("time-attack-cli");
    run.SetInts({{"TimeSkipHelp", 1}, {"UseBow", 1}, {"UseArrow", 1}});
    ASSERT_EQ(run.Run({"--scene", "3", "--frames", "2000"}), 0) << run.Output();
    // Exactly one line means the clock ran out within the 2000 frames and the end was not handled
    // twice.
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
    ASSERT_TRUE(test::Succeeded(PlayerPrefs::Open(run.dir() / "settings.db")));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("BestDistance"), 10.0f) << "the start distance, with no best before";
    // The store is static, so it is closed before the next test opens another.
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

TEST_F(ModesFromTheCommandLine, WithoutASeedAHeadlessRunRepeatsItsPlace) {
    std::string places[2];
    for (std::string& place : places) {
        test::GameRun run("time-attack-unseeded");
        run.SetInts({{"TimeSkipHelp", 1}, {"UseBow", 1}, {"UseArrow", 1}});
        ASSERT_EQ(run.Run({"--scene", "3", "--frames", "5"}), 0) << run.Output();
        // The place stays empty unless some environment was logged exactly once.
        for (int e = 0; e < Places::kCount; ++e)
            if (run.CountLogLines("Time Mode Environment " + std::to_string(e)) == 1) place = std::to_string(e);
        EXPECT_EQ(test::ReadFileBytes(run.dir() / "player.log").find("random seed"), std::string::npos)
            << "seed 1, not the clock's";
    }
    // Two runs that logged no place would compare equal below, as two empty strings.
    EXPECT_FALSE(places[0].empty());
    EXPECT_EQ(places[0], places[1]);
}

// 777 plays the clock's seed: it comes back only for the empty argument list, an explicit 5 wins
// with or without --headless, and the other cases give 1.
TEST(CommandLineSeed, OnlyAWindowPlayedByHandWithoutASeedTakesTheClocks) {
    struct Case {
        std::vector<std::string> args;
        std::uint64_t seed;
    } cases[] = {
        {{}, 777},
        {{"--record", "out.txt"}, 1},  // its replay stands in the same places
        {{"--seed", "5"}, 5},
        {{"--seed", "5", "--headless"}, 5},
        {{"--headless"}, 1},
        {{"--input", "script.txt"}, 1},
        {{"--screenshot", "shot.png", "--at", "3"}, 1},
    };
    for (const Case& k : cases) {
        // front() on an empty vector is undefined, so the case without arguments gets its own
        // label.
        SCOPED_TRACE(k.args.empty() ? "window" : k.args.front());
        // A new object for each case keeps one case's options out of the next.
        CommandLine line;
        ASSERT_TRUE(test::Succeeded(CommandLine::Parse(k.args, line)));
        EXPECT_EQ(line.SeedFor(777), k.seed);
    }
}

}  // namespace
}  // namespace yc
