// A session ending, Ctrl+C or a closed terminal ends the game through its normal quit: the store is
// flushed and closed (its write-ahead log folded in and removed), the quit is logged, the status is 0.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace yc {
namespace {

namespace fs = std::filesystem;

// Waits for the running game to have taken its folder and opened its store; false past the bound.
bool WaitUntilStarted(const fs::path& data) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
        if (!test::ReadFileBytes(data / "yewcrest.lock").empty() && fs::exists(data / "settings.db-wal")) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(QuitSignal, TermIntAndHupEndTheGameThroughItsNormalQuit) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const std::string name = std::string("SIG") + sigabbrev_np(signal);
        SCOPED_TRACE(name);
        test::TempDir dir{"quit-signal"};
        const fs::path data = dir.path() / "data";
        const pid_t game =
            test::StartProgram({YC_BINARY, "--headless", "--frames", "100000000", "--data-dir", data.string()},
                               std::nullopt, dir.path() / "out.txt");
        ASSERT_TRUE(WaitUntilStarted(data)) << test::ReadFileBytes(dir.path() / "out.txt");
        ::kill(game, signal);
        EXPECT_EQ(test::WaitForExit(game, std::chrono::seconds(60)), 0) << test::ReadFileBytes(dir.path() / "out.txt");
        EXPECT_NE(test::ReadFileBytes(data / "player.log").find("quitting on " + name), std::string::npos);
        EXPECT_FALSE(fs::exists(data / "settings.db-wal")) << "the store was closed";
    }
}

}  // namespace
}  // namespace yc
