// One copy of the game per data folder; the lock never outlives its holder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/DataFolderLock.h"
#include "tests/support/TempDir.h"

namespace yc {
namespace {

TEST(DataFolderLock, ASecondHolderIsRefusedNamingTheFirst) {
    test::TempDir dir{"lock"};
    DataFolderLock first, second;
    std::string error;
    ASSERT_TRUE(first.Acquire(dir.path(), &error)) << error;
    EXPECT_FALSE(second.Acquire(dir.path(), &error));
    EXPECT_NE(error.find("in use by another copy of the game (process " + std::to_string(::getpid()) + ")"),
              std::string::npos)
        << error;
    first.Release();
    EXPECT_TRUE(second.Acquire(dir.path(), &error)) << error;
}

TEST(DataFolderLock, AKilledHolderLeavesTheFolderFree) {
    test::TempDir dir{"lock-kill"};
    const pid_t child = ::fork();
    if (child == 0) {
        DataFolderLock lock;
        if (!lock.Acquire(dir.path(), nullptr)) ::_exit(3);
        ::pause();
        ::_exit(0);
    }
    DataFolderLock mine;
    std::string error;
    // Wait until the child holds it, then kill it as a crash would.
    for (int i = 0; i < 500 && mine.Acquire(dir.path(), &error); ++i) {
        mine.Release();
        ::usleep(2000);
    }
    EXPECT_NE(error.find("process " + std::to_string(child)), std::string::npos) << error;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(mine.Acquire(dir.path(), &error)) << error;
}

}  // namespace
}  // namespace yc
