// A gamepad match recorded by the real program replays to the same end: level 1 played from a script of
// pad events (the view switched with Y, shots drawn with A and aimed with the right stick at part
// deflection), recorded with --record, then the recording played again in a fresh data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/data/IO.h"
#include "tests/support/GameRun.h"

namespace yc {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Y for the side view, then three shots: A held, the right stick at part deflection for 30 frames, let
// go, A released. The push is level1_three_centre_hits.txt's mouse drag (0.2, -0.045166), the pointer
// moving kPointerSpeed x (deflection past the dead zone, rescaled) a second.
std::string PadMatch() {
    std::ostringstream s;
    s << "5 pad down y\n6 pad up y\n";
    for (int shot = 0; shot < 3; ++shot) {
        const int t = 30 + 200 * shot;
        s << t << " pad down a\n"
          << t + 1 << " pad axis rightx 0.84\n"
          << t + 1 << " pad axis righty 0.3445312\n"
          << t + 31 << " pad axis rightx 0\n"
          << t + 31 << " pad axis righty 0\n"
          << t + 32 << " pad up a\n";
    }
    return s.str();
}

struct Outcome {
    int coins = 0, best = 0, successes = 0;
    bool operator==(const Outcome&) const = default;
};

Outcome Play(test::GameRun& run, const std::filesystem::path& script, std::vector<std::string> extra = {}) {
    run.SetInts({{"ArcadeSkipHelp", 1}, {"UseBow", 1}, {"UseArrow", 1}, {"TotalCoins", 0}});
    std::vector<std::string> args = {"--scene", "4", "--level", "1", "--input", script.string(), "--frames", "720"};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(run.Run(args), 0) << run.Output();
    Outcome o;
    o.successes = run.CountLogLines("success");
    if (PlayerPrefs::Open(run.dir() / "settings.db")) {
        o.coins = PlayerPrefs::GetInt("TotalCoins");
        PlayerPrefs::Close();
    }
    Application::SetPersistentDataPath(run.dir());
    IO saved;
    saved.Load();
    o.best = saved.bs_arcade;
    return o;
}

TEST(PadReplay, ARecordedGamepadMatchReplaysToTheSameEnd) {
    if (!test::GameRun::ProgramExists()) GTEST_SKIP() << "no program at " << test::GameRun::Program();
    test::GameRun first("pad-record");
    const auto script = first.dir() / "pad.txt";
    std::ofstream(script) << PadMatch();
    const auto recording = first.dir() / "recorded.txt";
    const Outcome played = Play(first, script, {"--record", recording.string()});
    const std::string recorded = ReadFile(recording);
    for (const char* line : {"\n30 pad down a\n", "\n31 pad axis rightx 0.84\n", "\n62 pad up a\n"})
        EXPECT_NE(recorded.find(line), std::string::npos) << line << " missing from:\n" << recorded;

    test::GameRun second("pad-replay");
    const Outcome replayed = Play(second, recording);
    EXPECT_EQ(replayed, played);
    EXPECT_EQ(played.successes, 1) << "the pad's shots won the level";
    EXPECT_EQ(played.coins, 100);
    EXPECT_GE(played.best, 15);
}

}  // namespace
}  // namespace yc
