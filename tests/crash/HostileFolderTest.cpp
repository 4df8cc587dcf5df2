// The real program on a data folder someone has tampered with: a link, a dangling link, a pipe, a
// folder or a hard link at the place of each of its files. Each run must end by itself, write nothing
// outside the folder (the link targets stay as they were, no file appears beside them, nothing lands
// in the home or temporary folders), and keep the coins the store held unless the store itself was
// replaced by something that is not one.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace yc {
namespace {

namespace fs = std::filesystem;

constexpr int kCoins = 4321;
constexpr auto kRunLimit = std::chrono::seconds(60);

// The environment of a run: the home and temporary folders point into the test's folder, so anything
// written there shows.
std::vector<std::string> Environment(const fs::path& root) {
    std::vector<std::string> env = {"HOME=" + (root / "home").string(), "TMPDIR=" + (root / "tmp").string(),
                                    "XDG_RUNTIME_DIR=" + (root / "tmp").string()};
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    return env;
}

int RunGame(const fs::path& root, const fs::path& data, const std::string& frames) {
    return test::WaitForExit(
        test::StartProgram({YC_BINARY, "--headless", "--frames", frames, "--data-dir", data.string()},
                           Environment(root), root / "out.txt"),
        kRunLimit);
}

// -2 when the store or a side file is still not a plain file: SQLite would open a pipe there and hang.
long long StoredCoins(const fs::path& store) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        struct stat info {};
        const std::string path = store.string() + suffix;
        if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return -2;
    }
    sqlite3* db = nullptr;
    long long coins = -1;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'TotalCoins'", -1, &s, nullptr) == SQLITE_OK)
        coins = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return coins;
}

void SetCoins(const fs::path& store, int coins) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    const std::string sql = "INSERT INTO prefs VALUES('TotalCoins', 'int', " + std::to_string(coins) +
                            ") ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) names.push_back(entry.path().string());
    return names;
}

// A folder that has been played in once and holds coins, and beside it a folder outside it with one
// file: a copy of the store, so a hard link at the store's place is a readable store.
struct PlayedFolder {
    test::TempDir root{"hostile"};
    fs::path data = root.path() / "data";
    fs::path outside = root.path() / "outside";
    fs::path target = outside / "target";
    std::string targetBytes;

    PlayedFolder() {
        for (const char* sub : {"data", "outside", "home", "tmp"}) fs::create_directories(root.path() / sub);
        EXPECT_EQ(RunGame(root.path(), data, "2"), 0);
        SetCoins(data / "settings.db", kCoins);
        fs::copy_file(data / "settings.db", target);
        targetBytes = test::ReadFileBytes(target);
    }
};

enum class Kind { Link, DanglingLink, Pipe, Folder, HardLink };

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Link:
            return "link";
        case Kind::DanglingLink:
            return "dangling link";
        case Kind::Pipe:
            return "pipe";
        case Kind::Folder:
            return "folder";
        default:
            return "hard link";
    }
}

void Plant(const PlayedFolder& f, const fs::path& at, Kind kind) {
    std::error_code ec;
    fs::remove_all(at, ec);
    switch (kind) {
        case Kind::Link:
            fs::create_symlink(f.target, at);
            break;
        case Kind::DanglingLink:
            fs::create_symlink(f.outside / "made-through-a-link", at);
            break;
        case Kind::Pipe:
            ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
            break;
        case Kind::Folder:
            fs::create_directory(at);
            break;
        case Kind::HardLink:
            fs::create_hard_link(f.target, at);
            break;
    }
}

TEST(HostileFolder, NothingAtAnyDataFileNameIsFollowedOrHangsTheGameOrLosesTheCoins) {
    const char* names[] = {"settings.db",  "settings.db-wal", "settings.db-shm", "settings.db-journal",
                           "gameData.dat", "player.log",      "analytics.jsonl", "yewcrest.lock"};
    for (const char* name : names) {
        for (Kind kind : {Kind::Link, Kind::DanglingLink, Kind::Pipe, Kind::Folder, Kind::HardLink}) {
            SCOPED_TRACE(std::string(KindName(kind)) + " at " + name);
            PlayedFolder f;
            Plant(f, f.data / name, kind);
            EXPECT_EQ(RunGame(f.root.path(), f.data, "30"), 0) << test::ReadFileBytes(f.root.path() / "out.txt");
            EXPECT_EQ(test::ReadFileBytes(f.target), f.targetBytes);
            EXPECT_EQ(Listing(f.outside), std::vector<std::string>{f.target.string()});
            EXPECT_EQ(Listing(f.root.path() / "home"), std::vector<std::string>{});
            EXPECT_EQ(Listing(f.root.path() / "tmp"), std::vector<std::string>{});
            // A store replaced by a link, pipe or folder is not read; anything else keeps the coins, a
            // hard-linked store by reading them from it.
            const bool storeGone = std::string(name) == "settings.db" && kind != Kind::HardLink;
            EXPECT_EQ(StoredCoins(f.data / "settings.db"), storeGone ? 0 : kCoins)
                << test::ReadFileBytes(f.root.path() / "out.txt");
        }
    }
}

// Read-only for root too: a read-only bind mount of the folder in a mount namespace of the run's own.
bool CanMountReadOnly() {
    if (::geteuid() != 0) return true;
    return std::system("unshare -m true >/dev/null 2>&1") == 0;
}

TEST(HostileFolder, AReadOnlyFolderStillPlaysShowingWhatItHoldsAndSaysOnceThatProgressIsNotKept) {
    if (!CanMountReadOnly()) GTEST_SKIP() << "no mount namespace to make the folder read-only in";
    PlayedFolder f;
    const std::string before = test::ReadFileBytes(f.data / "settings.db");
    std::vector<std::string> args;
    if (::geteuid() == 0) {
        const std::string d = f.data.string();
        args = {"/usr/bin/unshare",
                "-m",
                "sh",
                "-c",
                "mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" && exec \"$1\" --headless --frames 30 "
                "--data-dir \"$0\"",
                d,
                YC_BINARY};
    } else {
        ASSERT_EQ(::chmod(f.data.c_str(), 0555), 0);
        args = {YC_BINARY, "--headless", "--frames", "30", "--data-dir", f.data.string()};
    }
    const int status = test::WaitForExit(test::StartProgram(args, std::nullopt, f.root.path() / "out.txt"), kRunLimit);
    ::chmod(f.data.c_str(), 0755);
    const std::string out = test::ReadFileBytes(f.root.path() / "out.txt");
    EXPECT_EQ(status, 0) << out;
    const auto said = out.find("progress will not be kept");
    EXPECT_NE(said, std::string::npos) << out;
    EXPECT_EQ(out.find("warning: settings store is read-only", said + 1), std::string::npos) << "said once\n" << out;
    EXPECT_EQ(test::ReadFileBytes(f.data / "settings.db"), before);
}

}  // namespace
}  // namespace yc
