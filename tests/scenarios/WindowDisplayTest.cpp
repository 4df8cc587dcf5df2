// The real program's window when there is no display, and when the display goes away under it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "game/data/DataFileSerializer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/TempDir.h"

namespace yc {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool WaitForText(const fs::path& file, const std::string& text, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (test::ReadFileBytes(file).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

// The display number Xvfb writes when it has one: a line of digits alone. Its warnings share the file (a
// server started at the same moment as another says "server already running" before it moves on).
std::string WaitForDisplayNumber(const fs::path& file, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        std::istringstream lines(test::ReadFileBytes(file));
        for (std::string line; std::getline(lines, line) && !lines.eof();) {
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) return line;
        }
        std::this_thread::sleep_for(50ms);
    }
    return {};
}

// The sanitizers' leak check is off: a program whose display vanished leaves the window to the kernel.
const std::vector<std::string> kBaseEnv = {"ASAN_OPTIONS=detect_leaks=0", "HOME=/nonexistent"};

TEST(WindowDisplay, NoDisplayAtAllIsStatusOneWithTheReason) {
    test::TempDir dir{"nodisplay"};
    // Without DISPLAY, SDL would fall back to a driver that shows nothing and run for ever.
    const auto out = dir.path() / "out.txt";
    const pid_t game = test::StartProgram(
        {YC_BINARY, "--scene", "1", "--frames", "5", "--data-dir", (dir.path() / "d").string()}, kBaseEnv, out);
    EXPECT_EQ(test::WaitForExit(game, 60s), 1) << test::ReadFileBytes(out);
    EXPECT_NE(test::ReadFileBytes(out).find("yewcrest: no display for the window"), std::string::npos)
        << test::ReadFileBytes(out);
}

TEST(WindowDisplay, ALostDisplayEndsTheGameThroughItsQuit) {
    const char* xvfb = "/usr/bin/Xvfb";
    if (::access(xvfb, X_OK) != 0) GTEST_SKIP() << "no Xvfb on this machine";
    test::TempDir dir{"lostdisplay"};
    const auto xout = dir.path() / "xvfb.txt", out = dir.path() / "out.txt", data = dir.path() / "data";
    // Scene 1 is the level list, where the lost display used to end in a crash; scene 4 a match.
    for (const char* scene : {"1", "4"}) {
        SCOPED_TRACE(scene);
        // Xvfb picks a free display itself and writes its number, so tests running at once never collide.
        const pid_t server =
            test::StartProgram({xvfb, "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x800x24"}, {}, xout);
        const std::string number = WaitForDisplayNumber(xout, 30s);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start: " << test::ReadFileBytes(xout);
        std::vector<std::string> env = kBaseEnv;
        env.push_back("DISPLAY=:" + number);
        env.push_back("LIBGL_ALWAYS_SOFTWARE=1");
        const pid_t game =
            test::StartProgram({YC_BINARY, "--verbose", "--scene", scene, "--data-dir", data.string()}, env, out);
        // A sanitizer build on a machine busy with the other tests can take a minute to its first frame.
        const bool shown = WaitForText(out, "window: first frame shown", 180s);
        std::this_thread::sleep_for(300ms);
        ::kill(server, SIGTERM);
        ::waitpid(server, nullptr, 0);
        ASSERT_TRUE(shown) << test::ReadFileBytes(out);
        EXPECT_EQ(test::WaitForExit(game, 60s), 1) << test::ReadFileBytes(out);
        // Said by the frame loop, so the game went on to its own quit rather than Xlib ending it.
        EXPECT_NE(test::ReadFileBytes(out).find("lost the connection to the display"), std::string::npos)
            << test::ReadFileBytes(out);
    }
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(test::Succeeded(FileSystem::ReadFile(data / "gameData.dat", bytes, 4096)));
    EXPECT_TRUE(test::Succeeded(DataFileSerializer::Deserialize(bytes)));
}

}  // namespace
}  // namespace yc
