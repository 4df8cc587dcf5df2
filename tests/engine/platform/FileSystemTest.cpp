/*
 * Exercises the atomic write, bounded read, stale-file cleanup and folder creation of FileSystem
 * against a real disk. Each test works in its own temporary folder and judges a call twice: by its
 * result, whose error text must name the path or the cause, and by what is then on disk, read back
 * or listed. Two tests fork. One kills a writer in the middle of its work to see that no
 * half-written file is left, the other uses a child that has already exited to get the process id
 * of a dead writer.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/TempDir.h"

namespace yc {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Sorted because directory iteration has no fixed order. Names that begin with a dot are included,
// so a forgotten temporary file shows up in the comparisons below.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileSystem, AtomicWriteReplacesTheFileAndLeavesNothingElse) {
    test::TempDir dir("fs");
    const fs::path file = dir.path() / "gameData.dat";
    ASSERT_TRUE(test::Succeeded(FileSystem::WriteFileAtomically(file, Bytes{1, 2, 3})));
    ASSERT_TRUE(test::Succeeded(FileSystem::WriteFileAtomically(file, Bytes{9, 8})));

    // Starts with a byte in it, so the comparison also shows that ReadFile replaces the buffer and
    // does not append to it.
    Bytes read{7};
    ASSERT_TRUE(test::Succeeded(FileSystem::ReadFile(file, read, 1024)));
    EXPECT_EQ(read, (Bytes{9, 8}));
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"gameData.dat"});

    // Empty content is a valid write: the two old bytes go, and reading a file of zero bytes
    // succeeds.
    ASSERT_TRUE(test::Succeeded(FileSystem::WriteFileAtomically(file, Bytes{})));
    ASSERT_TRUE(test::Succeeded(FileSystem::ReadFile(file, read, 1024)));
    EXPECT_TRUE(read.empty());
}

TEST(FileSystem, AFailedWriteLeavesTheTargetAndNoTemporaryFile) {
    test::TempDir dir("fs");
    // A folder where the file should be: everything up to the rename works, the rename fails.
    const fs::path target = dir.path() / "gameData.dat";
    fs::create_directory(target);
    std::string error;
    error = test::FailureOf(FileSystem::WriteFileAtomically(target, Bytes{1, 2, 3}));
    // The error has to name the target the caller asked for.
    EXPECT_NE(error.find(target.string()), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"gameData.dat"});

    // A missing folder fails before anything is written.
    error = test::FailureOf(FileSystem::WriteFileAtomically(dir.path() / "missing" / "gameData.dat", Bytes{1}));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

TEST(FileSystem, AKilledWriterLeavesTheOldFileOrTheNewOneWhole) {
    test::TempDir dir("fs");
    const fs::path file = dir.path() / "gameData.dat";
    // Two contents large enough that a torn write would show as a mix of them.
    const Bytes first(1 << 20, 0xAA), second(1 << 20, 0x55);
    // The child reports through this pipe that it has completed some writes, so the kill cannot
    // come before the file exists.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves this loop by _exit or by the kill. Falling out of it would run the rest of
    // the test a second time, destructors included.
    if (child == 0) {
        for (unsigned round = 0;; ++round) {
            if (!FileSystem::WriteFileAtomically(file, round % 2 ? second : first)) _exit(1);
            // Rounds 0 to 3 are complete here, so the file has been replaced at least three times
            // before the parent hears of it.
            if (round == 3 && write(ready[1], "x", 1) != 1) _exit(1);
        }
    }
    // With the parent's write end closed, a child that exits early ends the read below with 0
    // bytes. Left open, it would keep that read waiting for ever.
    close(ready[1]);
    char signal = 0;
    const bool writerGotGoing = read(ready[0], &signal, 1) == 1;
    close(ready[0]);
    // The writer is somewhere in its fifth write or later; where exactly does not matter.
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped it can no longer change the file, so the read below sees its final
    // state.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(writerGotGoing) << "the writer failed before it was killed, status " << status;

    Bytes read;
    // The limit is twice the expected size, so a file that is somewhat too long reaches the
    // comparison and is not refused for its size.
    ASSERT_TRUE(test::Succeeded(FileSystem::ReadFile(file, read, 2 << 20)));
    EXPECT_TRUE(read == first || read == second) << "the file holds " << read.size() << " bytes of a mix";
}

TEST(FileSystem, ReadRefusesWhatItShouldNotRead) {
    test::TempDir dir("fs");
    const fs::path file = dir.path() / "big.dat";
    std::string error;
    ASSERT_TRUE(test::Succeeded(FileSystem::WriteFileAtomically(file, Bytes(100, 1))));

    Bytes read{1, 2};
    EXPECT_TRUE(test::Succeeded(FileSystem::ReadFile(file, read, 100)));
    EXPECT_EQ(read.size(), 100u);
    // The limit is inclusive: 100 bytes pass with a limit of 100 and fail with 99. The failed read
    // also empties the buffer, which still held the 100 bytes of the read before.
    error = test::FailureOf(FileSystem::ReadFile(file, read, 99));
    EXPECT_NE(error.find("more than the 99 allowed"), std::string::npos) << error;
    EXPECT_TRUE(read.empty());

    error = test::FailureOf(FileSystem::ReadFile(dir.path() / "absent.dat", read, 100));
    EXPECT_NE(error.find("absent.dat"), std::string::npos) << error;
    error = test::FailureOf(FileSystem::ReadFile(dir.path(), read, 100));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    // A pipe with no writer would block an ordinary open for ever.
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    error = test::FailureOf(FileSystem::ReadFile(dir.path() / "pipe", read, 100));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST(FileSystem, TemporaryFilesOfDeadWritersAreRemoved) {
    test::TempDir dir("fs-stale");
    const pid_t gone = ::fork();
    // The child must be reaped as well as ended: until then it is a zombie and its process id
    // still exists.
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = ".gameData.dat.tmp-" + std::to_string(gone) + "-0";
    const std::string mine = ".gameData.dat.tmp-" + std::to_string(::getpid()) + "-3";
    const std::string alive = ".settings.tmp-1-0";  // init never dies
    for (const std::string& name : {dead, mine, alive, std::string("gameData.dat"), std::string(".tmp-x-1")})
        std::ofstream(dir.path() / name) << "x";
    // Of the five files one goes. The names with this process's id and with process 1 belong to
    // live writers, "gameData.dat" is no temporary, and ".tmp-x-1" has no number where the process
    // id belongs.
    EXPECT_EQ(FileSystem::RemoveStaleTemporaries(dir.path()), 1);
    EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{mine, alive, ".tmp-x-1", "gameData.dat"}));
}

TEST(FileSystem, FoldersAreCreatedWithTheirParents) {
    test::TempDir dir("fs");
    const fs::path nested = dir.path() / "a" / "b" / "c";
    std::string error;
    EXPECT_FALSE(FileSystem::Exists(nested));
    ASSERT_TRUE(test::Succeeded(FileSystem::CreateDirectories(nested)));
    EXPECT_TRUE(FileSystem::Exists(nested));
    EXPECT_TRUE(FileSystem::CreateDirectories(nested)) << "an existing folder is fine";

    // A regular file blocks creation both at the path itself and as a parent of it.
    std::ofstream(dir.path() / "file") << "x";
    error = test::FailureOf(FileSystem::CreateDirectories(dir.path() / "file"));
    error = test::FailureOf(FileSystem::CreateDirectories(dir.path() / "file" / "below"));
    EXPECT_NE(error.find("file"), std::string::npos) << error;
}

}  // namespace
}  // namespace yc
