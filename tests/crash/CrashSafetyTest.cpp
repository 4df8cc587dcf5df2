// Killed at any moment, the game loses nothing it had kept: after each SIGKILL the save file reads, the
// store passes its integrity check, and no coin, unlocked level or purchase has gone backwards or been
// half written. Both the real program (winning level 1 from a script, again and again on one folder) and
// a writer of store batches and save files are killed at random moments, a few hundred times in all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "game/data/DataFileSerializer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace yc {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The writer is killed this many microseconds after its start: it starts and writes several times slower
// under the sanitizers.
#ifdef YC_SANITIZED
constexpr int kGameKills = 60, kWriterKills = 80;
constexpr long long kWriterKillFrom = 20000, kWriterKillTo = 300000;
#else
constexpr int kGameKills = 250, kWriterKills = 300;
constexpr long long kWriterKillFrom = 1000, kWriterKillTo = 60000;
#endif

// Every this many runs of the game, one lives to its end and measures how long a run takes.
constexpr int kWholeRunEvery = 25;

pid_t Start(std::vector<std::string> args) { return test::StartProgram(std::move(args), std::nullopt, "/dev/null"); }

// Kills the process after `delay`, or reaps it if it ended by itself first; true when it was killed.
bool KillAfter(pid_t pid, std::chrono::microseconds delay) {
    const auto end = Clock::now() + delay;
    int status = 0;
    while (Clock::now() < end) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status);
}

// The store as another program reads it: its integrity check and its integer rows.
struct StoreContents {
    std::string check;
    std::map<std::string, long long> ints;
};

StoreContents ReadStore(const fs::path& file) {
    StoreContents out;
    if (!fs::exists(file)) return {"ok", {}};
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {"cannot open", {}};
    }
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        out.check = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE type = 'int'", -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW)
            out.ints[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] = sqlite3_column_int64(s, 1);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

long long Int(const StoreContents& store, const std::string& key) {
    const auto it = store.ints.find(key);
    return it == store.ints.end() ? 0 : it->second;
}

// The save record, or nullopt with the reason when it does not read. No file at all is a first run.
bool ReadSave(const fs::path& file, DataFile& out, std::string& error) {
    if (!fs::exists(file)) {
        out = DataFile{};
        return true;
    }
    std::vector<std::uint8_t> bytes;
    if (const Result<> read = FileSystem::ReadFile(file, bytes, 4096); !read) {
        error = read.Error();
        return false;
    }
    Result<DataFile> save = DataFileSerializer::Deserialize(bytes);
    if (!save) {
        error = save.Error();
        return false;
    }
    out = *save;
    return true;
}

std::vector<std::string> Leftovers(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos) names.push_back(name);
    }
    return names;
}

fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

TEST(CrashSafety, AKilledGameNeverLosesOrHalfWritesAWin) {
    test::TempDir dir{"crash-game"};
    const fs::path data = dir.path() / "data";
    const fs::path script = fs::path(YC_SOURCE_DIR) / "tests/scenarios/data/level1_three_centre_hits.txt";
    fs::create_directories(data);
    {
        // The level starts at once, without its help panel, with the first bow and arrow equipped.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data / "settings.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, "
                               "value); INSERT INTO prefs VALUES('ArcadeSkipHelp', 'int', 1), ('UseBow', 'int', 1), "
                               "('UseArrow', 'int', 1);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const std::vector<std::string> args = {YC_BINARY,  "--headless", "--scene",     "4",       "--level",
                                           "1",        "--data-dir", data.string(), "--input", script.string(),
                                           "--frames", "720"};
    // A whole run, to know how long a run takes now and that it wins.
    const auto wholeRun = [&] {
        const auto started = Clock::now();
        int status = 0;
        ::waitpid(Start(args), &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started).count();
    };
    long long full = wholeRun();
    StoreContents before = ReadStore(data / "settings.db");
    ASSERT_EQ(Int(before, "TotalCoins"), 100);

    std::mt19937 random(20261224);
    // The kills are spread from early in the start to past the end of a whole run: most runs die somewhere,
    // loading, playing, saving or paying; some live to win. Every so often a run is let through whole, so
    // the spread follows the machine as its load changes during the test.
    int killed = 0;
    for (int i = 0; i < kGameKills; ++i) {
        SCOPED_TRACE(i);
        if (i % kWholeRunEvery == kWholeRunEvery - 1) {
            full = wholeRun();
        } else {
            std::uniform_int_distribution<long long> moment(full / 5, full * 3 / 2);
            killed += KillAfter(Start(args), std::chrono::microseconds(moment(random))) ? 1 : 0;
        }
        const StoreContents after = ReadStore(data / "settings.db");
        ASSERT_EQ(after.check, "ok");
        const long long coins = Int(after, "TotalCoins");
        ASSERT_GE(coins, Int(before, "TotalCoins")) << "coins went backwards";
        ASSERT_EQ(coins % 100, 0) << "a win pays 100";
        ASSERT_EQ(Int(after, "unlocklevel"), 1) << "the win's unlocked level came with its coins";
        DataFile saved;
        std::string error;
        ASSERT_TRUE(ReadSave(data / "gameData.dat", saved, error)) << error;
        ASSERT_TRUE(saved.bs_arcade == 0 || saved.bs_arcade >= 10) << saved.bs_arcade;
        before = after;
    }
    EXPECT_GT(killed, kGameKills / 10) << "many runs were cut short";
    EXPECT_GT(Int(before, "TotalCoins"), 100) << "some runs lived to win";
    EXPECT_EQ(Leftovers(data), std::vector<std::string>{}) << "nothing was ever found damaged";
}

TEST(CrashSafety, AKilledWriterNeverHalfWritesABatchOrASave) {
    test::TempDir dir{"crash-writer"};
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    const std::string writer = (ProgramFolder() / "yewcrest_crash_writer").string();
    std::mt19937 random(1224);
    std::uniform_int_distribution<long long> moment(kWriterKillFrom, kWriterKillTo);
    long long purchases = 0, best = 0;
    // At least kWriterKills kills, and more on a machine so busy that the writes landed too slowly for
    // the kills to fall among enough of them.
    for (int i = 0; i < kWriterKills || (purchases <= kWriterKills / 2 && i < 4 * kWriterKills); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(KillAfter(Start({writer, data.string()}), std::chrono::microseconds(moment(random))))
            << "the writer stopped by itself: the lock or the store failed";
        const StoreContents after = ReadStore(data / "settings.db");
        ASSERT_EQ(after.check, "ok");
        const long long count = Int(after, "Purchases");
        ASSERT_GE(count, purchases) << "a purchase went backwards";
        ASSERT_EQ(Int(after, "TotalCoins"), 100 * count) << "coins and items were written apart";
        for (long long n = 0; n < count; ++n) ASSERT_EQ(Int(after, "Item" + std::to_string(n)), 1) << n;
        ASSERT_EQ(Int(after, "Item" + std::to_string(count)), 0) << "an item without its price";
        purchases = count;
        DataFile saved;
        std::string error;
        ASSERT_TRUE(ReadSave(data / "gameData.dat", saved, error)) << error;
        ASSERT_GE(saved.bs_arcade, best) << "the save file went backwards";
        best = saved.bs_arcade;
    }
    EXPECT_GT(purchases, kWriterKills / 2) << "the kills landed among the writes";
    std::size_t temporaries = 0;
    for (const auto& e : fs::directory_iterator(data))
        temporaries += e.path().filename().string().find(".tmp-") != std::string::npos;
    EXPECT_LE(temporaries, 1u) << "each start clears what the killed one left";
}

TEST(CrashSafety, AKillAnywhereInAShopPurchaseLeavesThePriceAndTheItemTogether) {
    test::TempDir dir{"crash-shop"};
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    const std::string writer = (ProgramFolder() / "yewcrest_crash_writer").string();
    std::mt19937 random(2601);
    std::uniform_int_distribution<long long> moment(kWriterKillFrom, kWriterKillTo);
    int bought = 0;
    for (int i = 0; i < kWriterKills || (bought == 0 && i < 4 * kWriterKills); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(KillAfter(Start({writer, data.string(), "shop"}), std::chrono::microseconds(moment(random))))
            << "the writer stopped by itself: the lock or the store failed";
        const StoreContents after = ReadStore(data / "settings.db");
        ASSERT_EQ(after.check, "ok");
        const long long coins = Int(after, "TotalCoins"), owned = Int(after, "Bow2");
        if (!after.ints.contains("TotalCoins")) continue;  // killed before the first price was given
        ASSERT_TRUE((coins == 5000 && owned == 0) || (coins == 0 && owned == 1))
            << coins << " coins with bow 2 " << (owned ? "owned" : "not owned");
        bought += owned == 1 ? 1 : 0;
    }
    EXPECT_GT(bought, 0) << "the kills landed among the purchases";
}

}  // namespace
}  // namespace yc
