// The log folds a line repeated frame after frame and keeps player.log bounded.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/TempDir.h"

namespace yc {
namespace {

// Debug's log file and echo settings are shared by the whole process, so each test points them at
// a temporary folder and puts them back afterwards. The fixture does this for the folding and
// rotation tests, with the echo off to keep their thousands of lines out of the terminal. The two
// tests without the fixture change the settings themselves, case by case. Each logs some lines and
// then compares the file or the captured stderr, flushing or closing the log before the file is
// read.
class DebugLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEchoToStderr(false);
        ASSERT_TRUE(test::Succeeded(Debug::OpenLogFile(dir.path())));
    }
    void TearDown() override {
        Debug::CloseLogFile();
        Debug::SetEchoToStderr(true);
    }
    test::TempDir dir{"log"};
};

TEST_F(DebugLogTest, RepeatedLinesFoldIntoACount) {
    // The first line is written as it is and the other 499 are only counted. The count appears
    // once a different line arrives.
    for (int i = 0; i < 500; ++i) Debug::Log("Starting , till nothing is pressed");
    Debug::Log("Animation to Bow Zoom In");
    Debug::Flush();
    EXPECT_EQ(test::ReadFileBytes(dir.path() / "player.log"),
              "Starting , till nothing is pressed\n(last line repeated 499 more times)\nAnimation to Bow Zoom In\n");
}

TEST_F(DebugLogTest, ACycleOfLinesFoldsAndACutShortOneReadsLineForLine) {
    // The first pass writes both lines, and the 99 passes after it become a single count of the
    // pair.
    for (int i = 0; i < 100; ++i) {  // two behaviours that log every frame
        Debug::Log("Starting , till nothing is pressed");
        Debug::Log("1");
    }
    Debug::Log("A");
    Debug::Log("B");
    Debug::Log("A");  // looks like the start of a cycle, but is not one
    // C breaks the pattern where B would have continued it, so the second A has to appear as a
    // plain line, in its place.
    Debug::Log("C");
    Debug::Flush();
    EXPECT_EQ(test::ReadFileBytes(dir.path() / "player.log"),
              "Starting , till nothing is pressed\n1\n(last 2 lines repeated 99 more times)\nA\nB\nA\nC\n");
}

TEST_F(DebugLogTest, TheFileRotatesAndKeepsOneOldFile) {
    const std::string line(1000, 'x');
    // The number at the end makes every line different, otherwise they would fold into a count and
    // the file would never grow.
    for (int i = 0; i < 12000; ++i) Debug::Log(line + std::to_string(i));  // about 12 MB written
    Debug::Flush();
    // The slack of 2000 bytes is a little under two of these lines, so the limit may be passed by
    // about a line but not by more.
    EXPECT_LE(std::filesystem::file_size(dir.path() / "player.log"), Debug::kMaxLogBytes + 2000);
    EXPECT_LE(std::filesystem::file_size(dir.path() / "player.log.1"), Debug::kMaxLogBytes + 2000);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "player.log.2"));
}

// The terminal shows what needs the player's eye; the file keeps every line either way.
TEST(DebugLogEcho, TheTerminalGetsWarningsAndErrorsUnlessTheWholeLogIsAskedForOrThereIsNoFile) {
    const struct {
        bool file, all;
        const char* terminal;
    } cases[] = {
        {true, false, "warning: w\nerror: e\n"},
        {true, true, "i\nwarning: w\nerror: e\n"},
        {false, false, "i\nwarning: w\nerror: e\n"},  // nowhere else to keep the info line
    };
    // Echoing to stderr is expected to be on already, which is why the fixture turns it back on in
    // TearDown.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "file " << c.file << ", all " << c.all);
        test::TempDir dir{"log-echo"};
        if (c.file) {
            ASSERT_TRUE(test::Succeeded(Debug::OpenLogFile(dir.path())));
        }
        Debug::SetEchoAll(c.all);
        // Capturing begins after the file is opened, so only the three lines logged below are
        // compared.
        testing::internal::CaptureStderr();
        Debug::Log("i");
        Debug::LogWarning("w");
        Debug::LogError("e");
        Debug::Flush();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.terminal);
        Debug::SetEchoAll(false);
        Debug::CloseLogFile();
        if (c.file) {
            EXPECT_EQ(test::ReadFileBytes(dir.path() / "player.log"), "i\nwarning: w\nerror: e\n");
        }
    }
}

// Opening a pipe for writing normally waits for a reader, and none comes here, so a plain open
// would hang the test.
TEST(DebugLogFile, APipeOrLinkAtPlayerLogIsRefusedWithoutBlocking) {
    test::TempDir dir{"log-odd"};
    const auto log = dir.path() / "player.log";
    const auto elsewhere = dir.path() / "elsewhere.txt";
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path& at, const std::filesystem::path& target);
    } cases[] = {
        {"pipe", [](const auto& at, const auto&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"link", [](const auto& at, const auto& target) { std::filesystem::create_symlink(target, at); }},
        {"folder", [](const auto& at, const auto&) { std::filesystem::create_directory(at); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's entry, since a pipe or link cannot be made where something
        // exists. For a link this removes the link itself, not its target.
        std::filesystem::remove_all(log);
        c.make(log, elsewhere);
        std::string error;
        error = test::FailureOf(Debug::OpenLogFile(dir.path()));
        EXPECT_NE(error.find("the log goes to stderr only"), std::string::npos) << error;
        Debug::SetEchoToStderr(false);
        Debug::Log("a line for nowhere but stderr");
        Debug::CloseLogFile();
        Debug::SetEchoToStderr(true);
        // Checked after a line was logged as well, so neither the opening nor the writing may have
        // followed the link.
        EXPECT_FALSE(std::filesystem::exists(elsewhere));
    }
}

}  // namespace
}  // namespace yc
