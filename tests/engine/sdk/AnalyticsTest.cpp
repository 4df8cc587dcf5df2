// analytics.jsonl is a data file like the others: appended only as a plain file of the folder's own,
// never through a link or into a pipe, and rotated before it grows without bound.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/sdk/Analytics.h"
#include "tests/support/TempDir.h"

namespace yc {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary folder as the persistent data path, and inside it a bystander
// file, target, whose bytes reveal a write that followed a link.
class AnalyticsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data path is process-wide, so the old one is saved before it is replaced and put
        // back in TearDown; later tests would otherwise log into a deleted folder.
        previous_ = Application::persistentDataPath();
        Analytics::Reset();
        Debug::SetEchoToStderr(false);
        Application::SetPersistentDataPath(dir.path());
        fs::create_directories(outside);
        std::ofstream(target) << "not the game's\n";
    }
    void TearDown() override {
        Analytics::Reset();
        Application::SetPersistentDataPath(previous_);
        Debug::SetEchoToStderr(true);
    }
    fs::path file() const { return dir.path() / Analytics::kFileName; }

    test::TempDir dir{"analytics"};
    // Members initialise in declaration order, so dir must stay above outside, and outside above
    // target.
    fs::path outside = dir.path() / "outside";
    fs::path target = outside / "target";

private:
    std::string previous_;
};

TEST_F(AnalyticsFileTest, NoLinkPipeOrHardLinkAtItsPlaceIsWrittenThroughOrHangsTheGame) {
    enum Kind { Link, DanglingLink, Pipe, HardLink };
    for (const Kind kind : {Link, DanglingLink, Pipe, HardLink}) {
        SCOPED_TRACE(kind);
        Analytics::Reset();
        // Remove takes away the link itself, not what it points to, and returns false without an
        // error when nothing is there.
        fs::remove(file());
        if (kind == Link) fs::create_symlink(target, file());
        // Nothing exists at outside/made, so a writer that opened the link with create would bring
        // that file into being, which is checked below.
        if (kind == DanglingLink) fs::create_symlink(outside / "made", file());
        if (kind == Pipe) {
            ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
        }
        if (kind == HardLink) fs::create_hard_link(target, file());
        // Opening a pipe for writing blocks until a reader comes, so the event is logged on its
        // own thread, where a hang can be timed.
        auto logged = std::async(std::launch::async, [] { Analytics::LogEvent("level_won", "level", "3"); });
        if (logged.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            // Let the blocked writer go before failing, so the test binary can end.
            const int reader = ::open(file().c_str(), O_RDONLY | O_NONBLOCK);
            // The reader stays open until the writer has finished; closing it sooner could break
            // the pipe under the write.
            logged.wait();
            ::close(reader);
            FAIL() << "the event blocked on the pipe";
        }
        EXPECT_EQ(test::ReadFileBytes(target), "not the game's\n");
        EXPECT_FALSE(fs::exists(outside / "made"));
        EXPECT_EQ(Analytics::RecentLines().size(), 1u) << "the event is still counted for this run";
    }
}

TEST_F(AnalyticsFileTest, AFullFileIsRotatedKeepingOneOldFile) {
    const std::string padding(500, 'x');
    std::uintmax_t written = 0;
    // Three times the limit forces more than one rotation, so a second old file would have had its
    // chance to appear.
    while (written < 3 * Analytics::kMaxFileBytes) {
        Analytics::LogEvent("padding", "text", padding);
        written += Analytics::RecentLines().back().size() + 1;
    }
    // The slack leaves room for the last line, about 500 bytes of padding plus its fields, to
    // carry the file past the limit before it is rotated.
    EXPECT_LE(fs::file_size(file()), Analytics::kMaxFileBytes + 1024);
    EXPECT_GE(fs::file_size(dir.path() / "analytics.jsonl.1"), Analytics::kMaxFileBytes);
    EXPECT_FALSE(fs::exists(dir.path() / "analytics.jsonl.2"));
    // Whole lines on both sides of the cut.
    const std::string kept = test::ReadFileBytes(file());
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test that a line cut in half would fail.
    EXPECT_EQ(kept.rfind("{\"time_ms\":", 0), 0u);
    EXPECT_EQ(kept.back(), '\n');
}

}  // namespace
}  // namespace yc
