// The real program, run headless: its command line, a first run's files, a bad save file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/DataFolderLock.h"
#include "engine/platform/FileSystem.h"
#include "game/data/DataFileSerializer.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/TempDir.h"

namespace yc {
namespace {

// Runs the built program through the shell and judges it from outside, by its exit status, its
// printed text and the files it leaves in the data folder. Standard output and error go to one
// file, which every run overwrites, so a test reads it before starting the next run. Runs within a
// test share one data folder and see what earlier ones left there unless the test clears it.
// Arguments are pasted in unquoted, so the shell splits them at spaces and a path must not contain
// any.
int RunGame(const std::string& arguments, const std::filesystem::path& output) {
    const std::string command = std::string(YC_BINARY) + " " + arguments + " >" + output.string() + " 2>&1";
    const int status = std::system(command.c_str());
    // A shell that did not exit normally gives -1, which matches none of the statuses the tests
    // expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class HeadlessRunTest : public ::testing::Test {
protected:
    // Declared first because out and data are built from its path, and members are initialised in
    // order of declaration. The data folder is only named here: a test that plants files in it
    // creates it first.
    test::TempDir dir{"run"};
    std::filesystem::path out = dir.path() / "out.txt";
    std::filesystem::path data = dir.path() / "data";
    std::string DataArg() const { return "--data-dir " + data.string(); }
};

TEST_F(HeadlessRunTest, HelpAndBadArguments) {
    EXPECT_EQ(RunGame("--help", out), 0);
    EXPECT_NE(test::ReadFileBytes(out).find("--headless"), std::string::npos);
    // These cover an unknown option, a missing value, a negative count, a malformed size, an
    // unknown word and a screenshot asked for without --headless. Counting newlines proves that
    // each complaint is exactly one line.
    for (const char* bad :
         {"--bogus", "--frames", "--frames -3", "--size 12", "--network maybe", "--screenshot a.png"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(RunGame(bad, out), 2);
        const std::string text = test::ReadFileBytes(out);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
    EXPECT_EQ(RunGame("--headless --scene 99 --frames 1 " + DataArg(), out), 2)
        << "a scene the game does not have is a bad argument";
}

TEST_F(HeadlessRunTest, NumbersOutOfRangeAndUnreadableInputAreOneLineErrors) {
    const std::string script = (dir.path() / "bad.txt").string();
    std::ofstream(script) << "1 key escape\n2 key esc\n";
    // Status 2 goes with a bad value or input script. Status 1 goes with a well-formed request
    // that fails on disk, here because the folder for the recording does not exist. /dev/zero
    // never ends, so it has to be refused by its file type and not by reading it through.
    const struct {
        std::string arguments;
        int status;
        const char* says;
    } cases[] = {
        {"--scene 99999999999", 2, "no scene"},
        {"--frames 99999999999999999999", 2, "--frames"},
        {"--level 99999999999", 2, "--level"},
        {"--input " + dir.path().string(), 2, "not a regular file"},
        {"--input /dev/zero", 2, "not a regular file"},
        {"--input " + script, 2, "line 2: unknown key 'esc'"},
        {"--record " + (dir.path() / "missing" / "rec.txt").string(), 1, "cannot record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        // The case's arguments come after a complete valid command, so a repeated --scene or
        // --frames must still be checked although a good value came before it.
        EXPECT_EQ(RunGame("--headless --scene 4 --frames 2 " + DataArg() + " " + c.arguments, out), c.status);
        const std::string text = test::ReadFileBytes(out);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
}

TEST_F(HeadlessRunTest, ARecordingNotWrittenFailsTheRun) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to stand for a full disk";
    // /dev/full opens normally and fails only when data is written, so this reaches a later
    // failure than a recording whose folder is missing.
    EXPECT_EQ(RunGame("--headless --scene 4 --frames 2 " + DataArg() + " --record /dev/full", out), 1);
    EXPECT_NE(test::ReadFileBytes(out).find("cannot write the recording"), std::string::npos)
        << test::ReadFileBytes(out);
}

TEST_F(HeadlessRunTest, ARecordingKeepsItsWindowSizeForTheReplay) {
    const auto script = dir.path() / "script.txt", recorded = dir.path() / "recorded.txt";
    std::ofstream(script) << "size 800x600\n3 down 0.25 0.75\n4 up 0.25 0.75\n";
    ASSERT_EQ(RunGame("--headless --scene 4 --frames 5 " + DataArg() + " --input " + script.string() + " --record " +
                          recorded.string(),
                      out),
              0)
        << test::ReadFileBytes(out);
    // Pointer positions are fractions of the window, so a replay needs the same size to hit the
    // same pixels: 0.25 is pixel 200 across a width of 800 but 256 across 1024. The search text
    // also requires the size to stand directly before the first event.
    EXPECT_NE(test::ReadFileBytes(recorded).find("size 800x600\n3 down 0.25 0.75\n"), std::string::npos)
        << test::ReadFileBytes(recorded);
    // --size wins over the script's.
    ASSERT_EQ(RunGame("--headless --scene 4 --frames 5 " + DataArg() + " --size 1024x768 --input " + script.string() +
                          " --record " + recorded.string(),
                      out),
              0)
        << test::ReadFileBytes(out);
    EXPECT_NE(test::ReadFileBytes(recorded).find("size 1024x768\n"), std::string::npos)
        << test::ReadFileBytes(recorded);
}

TEST_F(HeadlessRunTest, ASecondCopyOnTheFolderSaysWhoHoldsItAndExits) {
    std::filesystem::create_directories(data);
    DataFolderLock running;  // this test stands for the first copy
    // The lock is held by the test process itself, which is why the message below must carry this
    // process's own id.
    ASSERT_TRUE(test::Succeeded(running.Acquire(data)));
    EXPECT_EQ(RunGame("--headless --scene 4 --frames 2 " + DataArg(), out), 1);
    const std::string text = test::ReadFileBytes(out);
    EXPECT_NE(text.find("in use by another copy of the game (process " + std::to_string(::getpid()) + ")"),
              std::string::npos)
        << text;
    // A missing save shows that the second copy gave up before it wrote its defaults.
    EXPECT_FALSE(std::filesystem::exists(data / "gameData.dat")) << "the second copy wrote nothing";
}

TEST_F(HeadlessRunTest, TemporaryFilesOfAKilledSaveAreRemovedAtStart) {
    std::filesystem::create_directories(data);
    // A child that exits at once supplies a process id that belonged to a real process and is now
    // free. It has to be waited for, because an unreaped child still occupies its id. Using _exit
    // keeps the child from running the test program's exit handlers or flushing its copied
    // buffers.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    // The owner's process id is part of the temporary file's name, so this one points to a process
    // that is gone.
    const auto stale = data / (".gameData.dat.tmp-" + std::to_string(gone) + "-0");
    std::ofstream(stale) << "half a save";
    ASSERT_EQ(RunGame("--headless --scene 4 --frames 2 " + DataArg(), out), 0) << test::ReadFileBytes(out);
    EXPECT_FALSE(std::filesystem::exists(stale));
}

TEST_F(HeadlessRunTest, FirstRunLeavesTheDefaultsAndTheStore) {
    ASSERT_EQ(RunGame("--headless --scene 4 --frames 120 " + DataArg(), out), 0) << test::ReadFileBytes(out);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(test::Succeeded(FileSystem::ReadFile(data / "gameData.dat", bytes, 4096)));
    // The expected bytes come from the current serializer and a default DataFile, so a changed
    // default moves both sides together; this checks what a first run saves, not a fixed file
    // format.
    EXPECT_EQ(bytes, DataFileSerializer::Serialize(DataFile{}));
    EXPECT_TRUE(std::filesystem::exists(data / "settings.db"));
    EXPECT_TRUE(std::filesystem::exists(data / "player.log"));
}

TEST_F(HeadlessRunTest, TheTerminalStaysQuietUnlessTheWholeLogIsAskedFor) {
    const std::string line = "Controller Arcade Starts";
    ASSERT_EQ(RunGame("--headless --scene 4 --frames 5 " + DataArg(), out), 0) << test::ReadFileBytes(out);
    EXPECT_EQ(test::ReadFileBytes(out).find(line), std::string::npos) << test::ReadFileBytes(out);
    // Finding the line in the log proves that it was produced, so its absence from the terminal
    // means it was held back and not that it never occurred.
    EXPECT_NE(test::ReadFileBytes(data / "player.log").find(line), std::string::npos) << "the log keeps it";
    ASSERT_EQ(RunGame("--headless --verbose --scene 4 --frames 5 " + DataArg(), out), 0) << test::ReadFileBytes(out);
    EXPECT_NE(test::ReadFileBytes(out).find(line), std::string::npos) << test::ReadFileBytes(out);
}

TEST_F(HeadlessRunTest, BadSaveFilesAreReplacedWithOneLogLine) {
    // The contents are an empty file and 28 bytes of junk. The length is given explicitly, and the
    // file is written in binary mode so that the bytes arrive unchanged.
    for (const std::string& content : {std::string(), std::string("\x13\x37 not a save file at all \xff\xfe", 28)}) {
        SCOPED_TRACE(content.size());
        // The log lives in this folder too, so without clearing it the first round's message could
        // satisfy the second round's check.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::ofstream(data / "gameData.dat", std::ios::binary) << content;
        // A bad save must not stop the game: the run still ends with 0, and the file then holds
        // the defaults.
        ASSERT_EQ(RunGame("--headless --scene 4 --frames 5 " + DataArg(), out), 0) << test::ReadFileBytes(out);
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(test::Succeeded(FileSystem::ReadFile(data / "gameData.dat", bytes, 4096)));
        EXPECT_EQ(bytes, DataFileSerializer::Serialize(DataFile{}));
        const std::string log = test::ReadFileBytes(data / "player.log");
        EXPECT_NE(log.find("stream"), std::string::npos) << "the reason is logged: " << log;
    }
}

}  // namespace
}  // namespace yc
