// One copy of the game per data folder; the lock never outlives its holder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/DataFolderLock.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/TempDir.h"

namespace yc {
namespace {

// Both locks live in this one process, yet the second is refused with that process's own id, so
// exclusion holds between lock objects, not just between processes.
TEST(DataFolderLock, ASecondHolderIsRefusedNamingTheFirst) {
    test::TempDir dir{"lock"};
    DataFolderLock first, second;
    std::string error;
    ASSERT_TRUE(test::Succeeded(first.Acquire(dir.path())));
    error = test::FailureOf(second.Acquire(dir.path()));
    EXPECT_NE(error.find("in use by another copy of the game (process " + std::to_string(::getpid()) + ")"),
              std::string::npos)
        << error;
    first.Release();
    EXPECT_TRUE(test::Succeeded(second.Acquire(dir.path())));
}

TEST(DataFolderLock, AKilledHolderLeavesTheFolderFree) {
    test::TempDir dir{"lock-kill"};
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        DataFolderLock lock;
        const char held = lock.Acquire(dir.path()) ? 'y' : 'n';
        // The byte goes out only after Acquire has returned, so the parent's blocking read cannot
        // finish before the child's attempt is settled.
        [[maybe_unused]] const ssize_t said = ::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(held, 'y');
    DataFolderLock mine;
    std::string error;
    // Tried while the child still lives: a refusal carrying the child's id shows the lock was held
    // before the kill.
    error = test::FailureOf(mine.Acquire(dir.path()));
    EXPECT_NE(error.find("process " + std::to_string(child)), std::string::npos) << error;
    // Killed as a crash would end it: the kernel lets go of the lock.
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Reaping the child first matters, since kill only sends the signal and the lock goes as the
    // child exits.
    EXPECT_TRUE(test::Succeeded(mine.Acquire(dir.path())));
}

TEST(DataFolderLock, DeletingOrReplacingTheLockFileLetsNoSecondHolderIn) {
    test::TempDir dir{"lock-replaced"};
    DataFolderLock first;
    std::string error;
    ASSERT_TRUE(test::Succeeded(first.Acquire(dir.path())));
    const auto lockFile = dir.path() / DataFolderLock::kFileName;
    // The first lock stays held through both passes, so the refusal cannot rest on its file still
    // being at the path.
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "deleted");
        // Removing a path that is already gone returns false without throwing.
        std::filesystem::remove(lockFile);
        if (replaced) std::ofstream(lockFile) << "1\n";
        DataFolderLock second;
        error = test::FailureOf(second.Acquire(dir.path()));
        EXPECT_NE(error.find("in use by another copy"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace yc
