/*
 * Tests the PlayerPrefs settings store: typed reads, survival across reopening and crashes, and
 * recovery from locked, damaged or misplaced files. The store is shared by the whole process, so
 * the fixture closes it around each test and keeps its file in a temporary folder. A set is
 * readable at once, while its commit runs later on a writer thread; tests therefore call
 * WaitForWrites before they look at the file, and Reopen to prove that a value came from disk.
 * RawDatabase plays the other process that reads rows or holds locks. Problems surface through the
 * result of Open, LastError and the captured log lines.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <fstream>
#include <future>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/DurableWriter.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/TempDir.h"

namespace yc {
namespace {

namespace fs = std::filesystem;

// Overwrites the file in place. The stream is a temporary, so its bytes are flushed and the file
// is closed before this returns.
void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A second connection to the store's file, as another process would have: to look at the rows as
// stored, or to hold the write lock.
class RawDatabase {
public:
    // SQLite creates the file if it is absent, which MakeStore relies on. No busy timeout is set
    // here, so a statement that meets a lock returns its error at once.
    explicit RawDatabase(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
    // Closing rolls back an open transaction and gives up the locks, so the scope of a RawDatabase
    // bounds how long it can block the store.
    ~RawDatabase() { sqlite3_close(db_); }
    // Runs the statements of a semicolon-separated string in turn, stops at the first that fails
    // and returns its code.
    int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    // "key|type|storage class" for each row, in key order.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, "SELECT key, type, typeof(value) FROM prefs ORDER BY key", -1, &s, nullptr),
                  SQLITE_OK);
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::string row;
            // An int row becomes "TotalCoins|int|integer". The text is read as a C string, so a
            // key with a NUL inside is cut there. The value itself is left out: two rows that
            // differ in value alone look the same.
            for (int c = 0; c < 3; ++c)
                row += std::string(c ? "|" : "") + reinterpret_cast<const char*>(sqlite3_column_text(s, c));
            rows.push_back(row);
        }
        // An unfinished statement would make sqlite3_close refuse to close the connection.
        sqlite3_finalize(s);
        return rows;
    }

private:
    sqlite3* db_ = nullptr;
};

class PlayerPrefsTest : public ::testing::Test {
protected:
    // Closing first drops values an earlier test left in the shared store. It comes before the
    // listener is set, so nothing it logs is counted in this test's problems.
    void SetUp() override {
        PlayerPrefs::Close();
        Debug::SetEchoToStderr(false);
        Debug::SetListener([this](LogLevel level, std::string_view line) {
            (level == LogLevel::Info ? notes : problems).emplace_back(line);
        });
    }
    // Close can still log, as the quit tests below show, so it runs while the listener is in
    // place. The listener must then go, because it points into this fixture.
    void TearDown() override {
        PlayerPrefs::Close();
        Debug::SetListener({});
        Debug::SetEchoToStderr(true);
    }

    Result<std::string> Open() { return PlayerPrefs::Open(file()); }
    fs::path file() const { return dir.path() / "settings.db"; }
    // A failed ASSERT in here returns from this helper alone; the calling test carries on.
    void Reopen() {
        PlayerPrefs::Close();
        // Close forgets everything, so whatever reads back below came from the file.
        ASSERT_FALSE(PlayerPrefs::HasKey("TotalCoins"));
        ASSERT_TRUE(test::Succeeded(Open()));
    }

    test::TempDir dir{"prefs"};
    std::vector<std::string> notes, problems;  // log lines: plain, and warnings or errors
};

TEST_F(PlayerPrefsTest, ReadsGiveTheStoredValueOnlyForItsOwnType) {
    PlayerPrefs::SetInt("TotalCoins", 350);
    PlayerPrefs::SetFloat("BestDistance", 42.5f);
    PlayerPrefs::SetString("PlayerName", "Robin");

    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 350);
    EXPECT_EQ(PlayerPrefs::GetFloat("BestDistance"), 42.5f);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Robin");

    // No conversion between types: a mismatch reads as the caller's default.
    EXPECT_EQ(PlayerPrefs::GetFloat("TotalCoins", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("TotalCoins", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("BestDistance", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerName", 7), 7);

    // Absent keys give the given default, or the type's zero.
    EXPECT_FALSE(PlayerPrefs::HasKey("unlocklevel"));
    EXPECT_EQ(PlayerPrefs::GetInt("unlocklevel"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("unlocklevel", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("unlocklevel"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("unlocklevel"), "");

    // A set replaces a value of another type.
    PlayerPrefs::SetString("TotalCoins", "many");
    // A key holds one value whatever its type, so the earlier 350 is gone and does not linger as
    // an int beside the string.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("TotalCoins"), "many");

    // Before Open the store lives in memory, and that is not an error.
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::LastError(), "");
}

TEST_F(PlayerPrefsTest, ValuesSurviveReopenExactly) {
    ASSERT_TRUE(Open());
    // Pasted into an SQL statement, this key would end the statement and drop the table. It must
    // be stored as plain text.
    const std::string awkwardKey = "x'); DROP TABLE prefs; --";
    // The length is given because a string built from the bare literal would stop at the NUL and
    // be just "a".
    const std::string withNul("a\0b", 3);
    PlayerPrefs::SetInt("TotalCoins", 350);
    PlayerPrefs::SetInt("Min", INT_MIN);
    PlayerPrefs::SetInt("Changed", 1);
    PlayerPrefs::SetString("Changed", "now a string");
    PlayerPrefs::SetFloat("Tiny", std::numeric_limits<float>::denorm_min());
    PlayerPrefs::SetFloat("Inf", -std::numeric_limits<float>::infinity());
    // SQLite stores a NaN bound as a double as NULL, yet the key must read back as NaN and not as
    // absent.
    PlayerPrefs::SetFloat("NaN", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetString("PlayerName", "Róbín \"the\" Hood");
    PlayerPrefs::SetString("Empty", "");
    PlayerPrefs::SetString(withNul, withNul);
    PlayerPrefs::SetInt(awkwardKey, 5);
    EXPECT_EQ(PlayerPrefs::LastError(), "");

    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 350);
    EXPECT_EQ(PlayerPrefs::GetInt("Min"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetString("Changed"), "now a string");
    EXPECT_EQ(PlayerPrefs::GetInt("Changed", -1), -1);
    // Compared as bits: where the processor treats denormals as zero, a float comparison would
    // also accept 0.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(PlayerPrefs::GetFloat("Tiny")),
              std::bit_cast<std::uint32_t>(std::numeric_limits<float>::denorm_min()));
    EXPECT_EQ(PlayerPrefs::GetFloat("Inf"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("NaN")));
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Róbín \"the\" Hood");
    // An empty string is a stored value, distinct from an absent key, so the default is not used.
    EXPECT_TRUE(PlayerPrefs::HasKey("Empty"));
    EXPECT_EQ(PlayerPrefs::GetString("Empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString(withNul), withNul);
    EXPECT_EQ(PlayerPrefs::GetInt(awkwardKey), 5);

    // One row per key, typed as the schema says.
    PlayerPrefs::Close();
    const std::vector<std::string> rows = RawDatabase(file()).Rows();
    // Eleven sets make ten rows, because "Changed" was set twice and its second value replaced the
    // first.
    EXPECT_EQ(rows.size(), 10u);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "TotalCoins|int|integer"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Tiny|float|real"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Changed|string|text"), rows.end());
}

TEST_F(PlayerPrefsTest, CommittedValuesSurviveAKilledProcess) {
    // The fork comes before this test opens the store, since an SQLite connection must not be
    // carried into a child process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No Close, no exit handlers: the process dies as a crash or the task killer would end it.
        if (!PlayerPrefs::Open(file())) _exit(1);
        PlayerPrefs::SetInt("TotalCoins", 450);
        PlayerPrefs::SetString("PlayerName", "Robin");
        // Without this the kill could come before the writer has committed, and the test would
        // prove nothing about committed values.
        PlayerPrefs::WaitForWrites();
        ::kill(::getpid(), SIGKILL);
        // Reached only if the kill failed. The code differs from the 1 of a failed Open, so the
        // status below tells the two apart.
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    // Nothing was checkpointed: the values are only in the write-ahead log.
    EXPECT_TRUE(fs::exists(dir.path() / "settings.db-wal"));

    // Opening the database makes SQLite recover the committed values from the log that the dead
    // process left behind.
    ASSERT_TRUE(Open());
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 450);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Robin");
}

TEST_F(PlayerPrefsTest, ABatchReachesTheFileWholeOrNotAtAll) {
    ASSERT_TRUE(Open());
    PlayerPrefs::SetInt("TotalCoins", 500);
    {
        PlayerPrefs::Batch purchase;
        PlayerPrefs::SetInt("TotalCoins", 0);
        PlayerPrefs::SetInt("Bow2", 1);
        // Readable at once, written only when the batch ends.
        EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 0);
        // With the queue drained, a change still absent from the file is being held by the batch
        // and is not merely waiting its turn.
        PlayerPrefs::WaitForWrites();
        // Rows shows no values, so the missing "Bow2" is what proves that the batch is unwritten.
        EXPECT_EQ(RawDatabase(file()).Rows(), std::vector<std::string>{"TotalCoins|int|integer"});
    }
    PlayerPrefs::WaitForWrites();
    EXPECT_EQ(RawDatabase(file()).Rows(), (std::vector<std::string>{"Bow2|int|integer", "TotalCoins|int|integer"}));

    // Another process holds the write lock: neither change of the batch lands, both are kept.
    RawDatabase other(file());
    // An immediate transaction takes the write lock and still lets others read, so the store stays
    // open and just its commits fail.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    {
        PlayerPrefs::Batch win;
        PlayerPrefs::SetInt("TotalCoins", 100);
        PlayerPrefs::SetInt("unlocklevel", 1);
    }
    EXPECT_FALSE(PlayerPrefs::LastError().empty());
    ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
    EXPECT_EQ(other.Rows(), (std::vector<std::string>{"Bow2|int|integer", "TotalCoins|int|integer"}));

    // This commit succeeds and takes the two held changes with it, which is why 100 and 1 are in
    // the file after the reopen.
    PlayerPrefs::SetString("PlayerName", "Robin");
    EXPECT_TRUE(PlayerPrefs::LastError().empty());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("unlocklevel"), 1);
}

TEST_F(PlayerPrefsTest, DeleteAllEmptiesTheStoreAndTheFile) {
    ASSERT_TRUE(Open());
    PlayerPrefs::SetInt("TotalCoins", 100);
    PlayerPrefs::SetString("PlayerName", "Robin");
    // The order counts: the deletion must reach the file before the set of "Name" that follows, or
    // that value would be lost too.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("TotalCoins"));
    PlayerPrefs::SetInt("Name", 1);

    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("TotalCoins"));
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerName"));
    EXPECT_EQ(PlayerPrefs::GetInt("Name"), 1);
}

TEST_F(PlayerPrefsTest, AnUnopenableFileLeavesAWorkingStoreInMemoryAndSaysSo) {
    // A path below a regular file cannot be opened, whoever we run as.
    WriteAll(dir.path() / "not-a-folder", "x");
    const fs::path badFile = dir.path() / "not-a-folder" / "settings.db";
    const std::string error = test::FailureOf(PlayerPrefs::Open(badFile));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    // The message names the folder the player has to put right, not the database file.
    EXPECT_NE(error.find("progress will not be kept until " + badFile.parent_path().string()), std::string::npos)
        << error;

    PlayerPrefs::SetInt("TotalCoins", 100);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 100);
    // Sets that stay in memory do not clear the error from Open, so the player can still be told
    // that progress is not kept.
    EXPECT_EQ(PlayerPrefs::LastError(), error);
}

TEST_F(PlayerPrefsTest, AReadOnlyFolderStillShowsWhatWasStored) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; the unopenable-file test covers this";
    ASSERT_TRUE(Open());
    PlayerPrefs::SetInt("TotalCoins", 275);
    PlayerPrefs::Close();
    // SQLite can no longer create its log files beside the database, although the database file
    // itself keeps its own permissions.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);

    const std::string error = test::FailureOf(Open());
    EXPECT_NE(error.find("settings store is read-only"), std::string::npos) << error;
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 275);
    PlayerPrefs::SetInt("TotalCoins", 375);
    // The new value is shown for this session even though it cannot be stored; the error below
    // says so.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 375);
    EXPECT_FALSE(PlayerPrefs::LastError().empty());
    ::chmod(dir.path().c_str(), 0755);
}

TEST_F(PlayerPrefsTest, ADamagedFileIsMovedAsideNeverDeleted) {
    // Two pages' worth of bytes without an SQLite header, so there is nothing to recover and the
    // store starts empty.
    const std::string garbage(8192, 'G');
    WriteAll(file(), garbage);
    // A copy from an earlier incident keeps its name.
    fs::path earlier = file();
    earlier += ".corrupt-1";
    WriteAll(earlier, "older");

    const Result<std::string> opened = Open();
    // Open succeeds here and still returns text: a usable store, with a message about what
    // happened to the old file.
    ASSERT_TRUE(test::Succeeded(opened));
    const std::string& error = *opened;
    // The suffix 1 is taken by the earlier copy, so the next free number is used and neither copy
    // is overwritten.
    EXPECT_NE(error.find("settings.db.corrupt-2"), std::string::npos) << error;
    EXPECT_EQ(PlayerPrefs::LastError(), error);
    EXPECT_EQ(test::ReadFileBytes(dir.path() / "settings.db.corrupt-2"), garbage);
    EXPECT_EQ(test::ReadFileBytes(earlier), "older");

    PlayerPrefs::SetInt("TotalCoins", 100);
    // The first write that succeeds clears the message left by Open.
    EXPECT_EQ(PlayerPrefs::LastError(), "");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 100);
}

TEST_F(PlayerPrefsTest, ValuesStillReadableInADamagedFileAreCarriedOver) {
    ASSERT_TRUE(Open());
    const std::string padding(200, 'p');
    // The keys run from key1000 to key1299. With 200 bytes each the values alone come to 60,000
    // bytes, enough to spread the rows over many pages.
    for (int i = 0; i < 300; ++i) PlayerPrefs::SetString("key" + std::to_string(1000 + i), padding);
    // The bytes are edited only after closing: until then rows may sit in the write-ahead log, and
    // the store would still have the file open.
    PlayerPrefs::Close();
    // Scribble over one page in the middle of the file.
    std::string bytes = test::ReadFileBytes(file());
    ASSERT_GT(bytes.size(), 16u * 4096u);
    // Overwrites bytes 32768 to 36863. The size check above makes sure that this lies well inside
    // the file, away from the header in the first page.
    std::fill(bytes.begin() + 8 * 4096, bytes.begin() + 9 * 4096, '\x55');
    WriteAll(file(), bytes);

    const Result<std::string> opened = Open();
    ASSERT_TRUE(test::Succeeded(opened));
    const std::string& error = *opened;
    EXPECT_NE(error.find("was damaged"), std::string::npos) << error;
    int kept = 0;
    for (int i = 0; i < 300; ++i) {
        const std::string key = "key" + std::to_string(1000 + i);
        if (!PlayerPrefs::HasKey(key)) continue;
        ++kept;
        // Losing a key is acceptable here, but one that survives must have its whole value.
        EXPECT_EQ(PlayerPrefs::GetString(key), padding);
    }
    // Both bounds matter: 0 would mean that nothing was rescued, 300 that the scribble hit no row
    // and the test checked nothing.
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 300);

    // The same count after a second open shows that the rescued values were written to the new
    // file and were not just held in memory.
    PlayerPrefs::Close();
    ASSERT_TRUE(Open());
    int keptAfterReopen = 0;
    for (int i = 0; i < 300; ++i) keptAfterReopen += PlayerPrefs::HasKey("key" + std::to_string(1000 + i));
    EXPECT_EQ(keptAfterReopen, kept);
}

TEST_F(PlayerPrefsTest, ChangesThatCouldNotBeWrittenAreWrittenWithTheNextThatCan) {
    ASSERT_TRUE(Open());
    PlayerPrefs::SetInt("Old", 1);
    // "Old" must be in the file before the lock is taken, otherwise the deletion would have
    // nothing there to remove.
    PlayerPrefs::WaitForWrites();
    {
        // Another writer holds the file for longer than the store waits.
        RawDatabase other(file());
        ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("TotalCoins", 100);
        EXPECT_NE(PlayerPrefs::LastError().find("kept in memory"), std::string::npos) << PlayerPrefs::LastError();
        EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 100);
        ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    }
    // This commit carries the held deletion and the held set as well. The deletion has to be
    // applied first: the other way round it would wipe out the 100 for TotalCoins.
    PlayerPrefs::SetInt("unlocklevel", 3);
    EXPECT_EQ(PlayerPrefs::LastError(), "");

    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("Old"));
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("unlocklevel"), 3);
}

TEST_F(PlayerPrefsTest, AWriteThatFailsIsWarnedOnceAndRetriedAtQuit) {
    ASSERT_TRUE(Open());
    {
        RawDatabase other(file());
        ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        PlayerPrefs::SetInt("TotalCoins", 100);
        PlayerPrefs::SetInt("unlocklevel", 3);
        // Both commits must have been tried before the warnings are counted.
        PlayerPrefs::WaitForWrites();
        ASSERT_EQ(problems.size(), 1u) << "one warning for a run of failing writes";
        EXPECT_NE(problems[0].find("database is locked"), std::string::npos) << problems[0];
        ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    }
    // The other writer has let go by quit time: the retry at Close keeps both values.
    PlayerPrefs::Close();
    // A retry that succeeds adds no second warning.
    EXPECT_EQ(problems.size(), 1u);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("unlocklevel"), 3);
}

TEST_F(PlayerPrefsTest, ChangesStillUnwrittenAtQuitAreNamedToThePlayer) {
    ASSERT_TRUE(Open());
    PlayerPrefs::SetInt("Old", 1);
    PlayerPrefs::WaitForWrites();
    // Declared outside any inner block, so the lock outlasts Close and the last attempt to write
    // fails too.
    RawDatabase other(file());
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    // One change is made alone and one in a batch; the message at quit must name both.
    PlayerPrefs::SetInt("TotalCoins", 100);
    {
        PlayerPrefs::Batch win;
        PlayerPrefs::SetInt("unlocklevel", 3);
    }
    PlayerPrefs::Close();
    // The first problem is the warning about the failed write, the second is the list of losses
    // that Close logs.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[1].find("could not keep these changes"), std::string::npos) << problems[1];
    EXPECT_NE(problems[1].find("TotalCoins, unlocklevel"), std::string::npos) << problems[1];
    EXPECT_EQ(problems[1].find("Old"), std::string::npos) << "a value already written is not lost";
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
}

TEST_F(PlayerPrefsTest, ALinkAtTheStoreIsMovedAsideNeverFollowed) {
    // A link to another program's database, and one to a path that does not exist yet.
    const fs::path foreign = dir.path() / "foreign.db";
    {
        RawDatabase db(foreign);
        ASSERT_EQ(db.Exec("CREATE TABLE other(x)"), SQLITE_OK);
    }
    const std::string foreignBefore = test::ReadFileBytes(foreign);
    const fs::path nowhere = dir.path() / "outside" / "created.db";
    // The folder exists and the file does not, so a store that followed the link would be able to
    // create the file there.
    fs::create_directories(nowhere.parent_path());
    for (const fs::path& target : {foreign, nowhere}) {
        SCOPED_TRACE(target.string());
        // Frees the name for the second round, where the link would otherwise be moved to the
        // suffix 2.
        fs::remove_all(dir.path() / "settings.db.corrupt-1");
        fs::create_symlink(target, file());
        const Result<std::string> opened = Open();
        ASSERT_TRUE(test::Succeeded(opened));
        const std::string& error = *opened;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
        PlayerPrefs::SetInt("TotalCoins", 7);
        PlayerPrefs::Close();
        EXPECT_TRUE(fs::is_symlink(dir.path() / "settings.db.corrupt-1"));
        // symlink_status looks at the entry itself, so this fails if a link is still there, even
        // one that leads to a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
        EXPECT_FALSE(fs::exists(nowhere));
        // Creating the next round's link would fail if the new store were still in its place.
        fs::remove(file());
    }
    EXPECT_EQ(test::ReadFileBytes(foreign), foreignBefore);
    EXPECT_FALSE(fs::exists(dir.path() / "foreign.db-wal"));
}

TEST_F(PlayerPrefsTest, APipeAtTheStoreIsMovedAsideWithoutBlocking) {
    // Opening a pipe for reading waits for a writer. If Open did that, this test would hang rather
    // than fail.
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    const Result<std::string> opened = Open();
    ASSERT_TRUE(test::Succeeded(opened));
    const std::string& error = *opened;
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    struct stat info {};
    // lstat looks at the moved entry without opening it, so the check itself cannot block.
    ASSERT_EQ(::lstat((dir.path() / "settings.db.corrupt-1").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    PlayerPrefs::SetInt("TotalCoins", 7);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 7);
}

TEST_F(PlayerPrefsTest, AKeyIndexThatDisagreesWithItsTableIsDamage) {
    {
        RawDatabase db(file());
        ASSERT_EQ(db.Exec("PRAGMA page_size=4096; CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                          "INSERT INTO prefs VALUES('TotalCoins', 'int', 300);"),
                  SQLITE_OK);
    }
    // Change the key in the table's page (page 2) but not in its index (page 3), as a damaged page can:
    // the index still finds "TotalCoins" at a row that now holds another key. The quick check passes it.
    std::string bytes = test::ReadFileBytes(file());
    // The search starts at offset 4096 to skip the first page. A hit below 8192 lies in page 2,
    // the table's page, and not in the index.
    const auto at = bytes.find("TotalCoins", 4096);
    ASSERT_TRUE(at != std::string::npos && at < 8192);
    // Offset 9 is the last of the ten letters, so the row's key becomes "TotalCoinz" while the
    // index still says "TotalCoins".
    bytes[at + 9] = 'z';
    WriteAll(file(), bytes);
    const Result<std::string> opened = Open();
    ASSERT_TRUE(test::Succeeded(opened));
    const std::string& error = *opened;
    EXPECT_NE(error.find("was damaged"), std::string::npos) << error;
    PlayerPrefs::SetInt("TotalCoins", 1234);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 1234) << "the write reached the right row";
}

// A store written with TotalCoins, closed, then changed by hand the way a damaged sector or a tool would.
void MakeStore(const fs::path& file, int coins) {
    // The connection closes when this function returns, which moves the log into the main file.
    // The tests that change bytes by hand depend on the row being there.
    RawDatabase db(file);
    const std::string sql =
        "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, "
        "value); INSERT INTO prefs VALUES('TotalCoins', 'int', " +
        std::to_string(coins) + ")";
    ASSERT_EQ(db.Exec(sql.c_str()), SQLITE_OK);
}

TEST_F(PlayerPrefsTest, AStoreThatOpensButTakesNoWriteIsRebuiltFromWhatItHolds) {
    // One header byte: a write version SQLite will not write (offset 18), a schema format it does not
    // know (offset 47). Either passes the integrity check; left alone, every change of every session
    // would be lost.
    const struct {
        int offset;
        char value;
    } damage[] = {{18, 3}, {47, 6}};
    for (const auto& [offset, value] : damage) {
        SCOPED_TRACE(offset);
        // Starting from an empty folder gives the damaged file the suffix 1 in both rounds.
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        MakeStore(file(), 4321);
        std::string bytes = test::ReadFileBytes(file());
        // A database in write-ahead mode has 2 at offset 18, and 3 makes SQLite treat it as
        // read-only. Offset 47 is the low byte of the schema format, where SQLite knows 1 to 4.
        bytes[static_cast<std::size_t>(offset)] = value;
        WriteAll(file(), bytes);

        const Result<std::string> opened = Open();
        ASSERT_TRUE(test::Succeeded(opened));
        const std::string& error = *opened;
        EXPECT_NE(error.find("was damaged"), std::string::npos) << error;
        EXPECT_TRUE(fs::exists(dir.path() / "settings.db.corrupt-1"));
        // The damage is in the header alone, so the row is still readable and must be carried into
        // the rebuilt store.
        EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 4321);
        PlayerPrefs::SetInt("unlocklevel", 4);
        EXPECT_EQ(PlayerPrefs::LastError(), "");
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 4321);
        EXPECT_EQ(PlayerPrefs::GetInt("unlocklevel"), 4);
    }
}

TEST_F(PlayerPrefsTest, AStoreFarLargerThanAnyStoreIsDamageAndNotReadWhole) {
    MakeStore(file(), 4321);
    fs::resize_file(file(), 64 * 1024 * 1024);  // sparse: costs the disk nothing
    const Result<std::string> opened = Open();
    ASSERT_TRUE(test::Succeeded(opened));
    const std::string& error = *opened;
    // 64 * 1024 * 1024 is 67108864. The database inside is sound; its size alone makes it count as
    // damaged.
    EXPECT_NE(error.find("was damaged (it holds 67108864 bytes"), std::string::npos) << error;
    // The file is moved aside at its full length, not cut down or copied in part.
    EXPECT_EQ(fs::file_size(dir.path() / "settings.db.corrupt-1"), 64u * 1024 * 1024);
    PlayerPrefs::SetInt("TotalCoins", 7);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 7);
}

TEST_F(PlayerPrefsTest, AStoreLockedAtStartIsOpenedWhenAWriteIsDue) {
    MakeStore(file(), 4321);
    {
        // Another program holds the file in exclusive locking mode: nothing can be read or written.
        RawDatabase other(file());
        // In this locking mode the connection keeps its lock after the COMMIT, until it is closed
        // at the end of the block.
        ASSERT_EQ(other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT"), SQLITE_OK);
        EXPECT_FALSE(Open());
        EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 4321) << "what it holds is shown all the same";
        // A win paid while the lock is still held.
        PlayerPrefs::SetInt("TotalCoins", PlayerPrefs::GetInt("TotalCoins") + 100);
        // The set tried in vain to get at the file. The store stays closed, and the new sum is
        // held in memory.
        EXPECT_FALSE(PlayerPrefs::IsOpen());
    }
    // With the lock gone, this set opens the store and writes the held change too: 4321 + 100
    // gives the 4421 expected after the reopen.
    PlayerPrefs::SetInt("unlocklevel", 3);
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::LastError(), "");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 4421);
    EXPECT_EQ(PlayerPrefs::GetInt("unlocklevel"), 3);
}

TEST_F(PlayerPrefsTest, AStoreThatNeverOpenedForWritingNamesWhatIsLostAtQuit) {
    MakeStore(file(), 4321);
    // Lives to the end of the test, so the file is still locked when Close makes its last attempt.
    RawDatabase other(file());
    ASSERT_EQ(other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT"), SQLITE_OK);
    EXPECT_FALSE(Open());
    {
        PlayerPrefs::Batch win;
        PlayerPrefs::SetInt("TotalCoins", 100);
        PlayerPrefs::SetInt("unlocklevel", 3);
    }
    PlayerPrefs::Close();
    // The last line is checked, not a fixed position, because this test does not pin down how many
    // warnings come before it.
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.back().find("could not keep these changes"), std::string::npos) << problems.back();
    EXPECT_NE(problems.back().find("TotalCoins, unlocklevel"), std::string::npos) << problems.back();
}

TEST_F(PlayerPrefsTest, ASavePointOrABatchLeavesWhatWasCommittedInTheMainFile) {
    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "batch" : "save point");
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        ASSERT_TRUE(Open());
        // The batch branch makes no call to Checkpoint: the end of a batch has to bring its
        // changes into the main file by itself.
        if (batch) {
            PlayerPrefs::Batch win;
            PlayerPrefs::SetInt("TotalCoins", 4321);
            PlayerPrefs::SetInt("unlocklevel", 2);
        } else {
            PlayerPrefs::SetInt("TotalCoins", 4321);
            PlayerPrefs::SetInt("unlocklevel", 2);
            PlayerPrefs::Checkpoint();
        }
        // Both the commit and the move into the main file have to be finished before the bytes are
        // copied.
        PlayerPrefs::WaitForWrites();
        // The game killed now, and its write-ahead log then lost or damaged: the main file alone keeps it.
        const fs::path copy = dir.path() / "copy.db";
        // Copies the main file without its log while the store is still open. A value that was
        // only in the log would be missing from the copy.
        WriteAll(copy, test::ReadFileBytes(file()));
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(copy));
        EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 4321);
        EXPECT_EQ(PlayerPrefs::GetInt("unlocklevel"), 2);
        // Closed before the next round deletes the folder that holds the file.
        PlayerPrefs::Close();
    }
}

}  // namespace
}  // namespace yc

namespace yc {
namespace {

// Adds nothing to the fixture; it gives the tests about the writer thread a suite name of their
// own, by which they can be filtered.
class PlayerPrefsThreadedTest : public PlayerPrefsTest {};

// The frame that sets a value (a new best, a win's batch) does not wait for the disk: a get sees the
// value at once while its commit is still held up, and the commit lands when the writer is free.
TEST_F(PlayerPrefsThreadedTest, ASetIsReadAtOnceAndCommittedByTheWriterInOrder) {
    ASSERT_TRUE(Open());
    PlayerPrefs::SetInt("TotalCoins", 100);
    PlayerPrefs::WaitForWrites();
    std::promise<void> open;
    // Occupies the writer until the promise is set, so commits queued after this stay behind it. A
    // WaitForWrites before set_value would never return. The future is shared because a plain one
    // would make the lambda impossible to copy.
    DurableWriter::Shared().Post([f = open.get_future().share()] { f.wait(); });
    {
        PlayerPrefs::Batch win;
        PlayerPrefs::SetInt("TotalCoins", 200);
        PlayerPrefs::SetInt("unlocklevel", 2);
    }
    PlayerPrefs::SetInt("TotalCoins", 300);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 300);
    EXPECT_EQ(PlayerPrefs::GetInt("unlocklevel"), 2);
    // The file still has its single row from before the block. Rows shows no values, so the
    // absence of "unlocklevel" is the proof.
    EXPECT_EQ(RawDatabase(file()).Rows(), std::vector<std::string>{"TotalCoins|int|integer"}) << "not yet written";
    open.set_value();
    PlayerPrefs::WaitForWrites();
    EXPECT_EQ(PlayerPrefs::LastError(), "");
    Reopen();
    // The queue held the batch with 200 and then the set of 300; run in the other order, 200 would
    // be left in the file.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 300) << "the later set landed last";
    EXPECT_EQ(PlayerPrefs::GetInt("unlocklevel"), 2);
}

// Commits that fail on the writer (another program holds the file) come back to the frame thread as
// changes still to write, and the next change that can be written takes them along, newest values.
TEST_F(PlayerPrefsThreadedTest, CommitsThatFailOnTheWriterAreRetriedWithTheLatestValues) {
    ASSERT_TRUE(Open());
    RawDatabase other(file());
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    PlayerPrefs::SetInt("TotalCoins", 100);
    PlayerPrefs::SetInt("unlocklevel", 3);
    // The same key fails twice, with 100 and then 150. The retry must write the newer value and
    // not bring back the older.
    PlayerPrefs::SetInt("TotalCoins", 150);
    // Read without WaitForWrites first, so the test relies on LastError taking the queued commits
    // into account.
    EXPECT_NE(PlayerPrefs::LastError().find("kept in memory"), std::string::npos) << PlayerPrefs::LastError();
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    // This set can be written, and the held TotalCoins and unlocklevel go to the file with it,
    // which clears the error.
    PlayerPrefs::SetString("PlayerName", "Robin");
    EXPECT_EQ(PlayerPrefs::LastError(), "");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 150);
    EXPECT_EQ(PlayerPrefs::GetInt("unlocklevel"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Robin");
}

}  // namespace
}  // namespace yc
