#include "engine/platform/PlayerPrefs.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/DurableWriter.h"
#include "engine/platform/FileSystem.h"

namespace yc {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;

struct Entry {
    Value value;
    // Set while the value differs from the file because its write failed.
    bool unsaved = false;
    // Counts the sets, so a commit that failed knows whether its value is still the one to write.
    std::uint64_t version = 0;
};

// std::less<> lets a string_view find a std::string key without building a string.
using Table = std::map<std::string, Entry, std::less<>>;

// A writer that waits for another process's write longer than this gives up and keeps the value
// for later, rather than freezing a frame.
constexpr int kBusyTimeoutMs = 250;
// At quit there is no frame to keep smooth, so the last retry waits longer for another writer.
constexpr int kQuitBusyTimeoutMs = 2000;
// A store holds a few dozen short rows; a file (or write-ahead log) far past that is not ours, and
// reading it whole would stall the start and fill memory.
constexpr std::uintmax_t kMaxStoreBytes = 8 * 1024 * 1024;
// The side files SQLite keeps beside the store, each checked as the store is.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};
// Foreign side files moved aside, kept as "<side file>.corrupt-N".
constexpr int kForeignCopiesKept = 3;

constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";

enum class Outcome { Ready, Damaged, Unavailable };

// Failures that come from outside the file and can pass (another writer, a full disk, a folder that
// cannot be written, no memory). Any other failure of a file that opened is the file's own: damage.
bool IsPassing(int resultCode) {
    switch (resultCode & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_NOMEM:
        case SQLITE_PERM:
        case SQLITE_INTERRUPT:
        case SQLITE_PROTOCOL:
        case SQLITE_NOLFS:
        case SQLITE_SCHEMA:
        case SQLITE_ABORT:
            return true;
        default:
            return false;
    }
}

struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }
};

// One open connection and the statements prepared on it, closed together.
struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* deleteAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept { *this = std::move(other); }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Reset();
            db = std::exchange(other.db, nullptr);
            upsert = std::exchange(other.upsert, nullptr);
            deleteAll = std::exchange(other.deleteAll, nullptr);
            begin = std::exchange(other.begin, nullptr);
            commit = std::exchange(other.commit, nullptr);
            rollback = std::exchange(other.rollback, nullptr);
        }
        return *this;
    }
    ~Connection() { Reset(); }

    void Reset() {
        sqlite3_finalize(std::exchange(upsert, nullptr));
        sqlite3_finalize(std::exchange(deleteAll, nullptr));
        sqlite3_finalize(std::exchange(begin, nullptr));
        sqlite3_finalize(std::exchange(commit, nullptr));
        sqlite3_finalize(std::exchange(rollback, nullptr));
        sqlite3_close(std::exchange(db, nullptr));
    }
    std::string Message() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
};

// The changes on their way to the file: copies of the values, so the frame thread may change them again
// meanwhile, each with the version it had when taken.
struct PendingWrite {
    struct Row {
        std::string key;
        Value value;
        std::uint64_t version;
    };
    bool clear = false;
    std::vector<Row> rows;
    // Fold the log into the file once these are in (the end of a batch).
    bool checkpoint = false;
};

struct CommitResult {
    PendingWrite write;
    bool ok = false;
    std::string reason;
};

struct Store {
    // Held wherever the connection is used or replaced: the save writer's thread checkpoints the log
    // while the frame thread commits, and one SQLite connection must not be used by both at once.
    std::mutex connectionMutex;
    Table values;
    std::size_t unsavedCount = 0;
    // DeleteAll() happened in memory but not yet in the file.
    bool clearPending = false;
    // Open PlayerPrefs::Batch scopes; their changes are written when the outermost one ends.
    int batchDepth = 0;
    Connection connection;
    fs::path file;
    std::string lastError;
    // Non-empty while the store runs in memory because its file is unusable; repeated by every change.
    std::string degradedReason;
    // The file could not be opened for writing at Open(); it is tried again when a write is due.
    bool reopenable = false;
    // False when the file was there but nothing could be read from it: the values in memory are then
    // not the player's, and on a later open the file's own values win over them.
    bool baseKnown = true;
    // A failing write is logged once, not at every change; a write that succeeds re-arms the warning.
    bool failureLogged = false;
    std::string failureReason;  // SQLite's words for the last failed write
    // How the commits made on the writer thread went, for the frame thread to take in.
    std::mutex resultMutex;
    std::vector<CommitResult> results;
};

Store& TheStore() {
    // Never destroyed: a commit still queued on the writer at exit must find it.
    static Store& store = *new Store;
    return store;
}

// Runs one statement that may return rows; the first column of the first row goes to `firstValue`.
int Execute(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    Statement statement;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement.handle, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(statement.handle)) == SQLITE_ROW) {
        if (first && firstValue) {
            const auto* text = sqlite3_column_text(statement.handle, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

// Rows of an unknown type, or whose value does not fit their type (a file edited by hand), are left
// out rather than guessed at; they stay in the file until the key is set again.
std::optional<Value> DecodeRow(sqlite3_stmt* row) {
    const std::string_view type = ColumnText(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == kTypeInt && storage == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_column_int64(row, 2);
        if (number < INT_MIN || number > INT_MAX) return std::nullopt;
        return Value(std::in_place_type<int>, static_cast<int>(number));
    }
    if (type == kTypeFloat) {
        // SQLite keeps no NaN: binding one stores NULL, which comes back as NaN here.
        if (storage == SQLITE_NULL) return Value(std::numeric_limits<float>::quiet_NaN());
        if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
            return Value(static_cast<float>(sqlite3_column_double(row, 2)));
        }
        return std::nullopt;
    }
    if (type == kTypeString && storage == SQLITE_TEXT) return Value(std::string(ColumnText(row, 2)));
    return std::nullopt;
}

int LoadRows(sqlite3* db, Table& into) {
    Statement select;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select.handle, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(select.handle)) == SQLITE_ROW) {
        if (sqlite3_column_type(select.handle, 0) != SQLITE_TEXT) continue;
        if (auto value = DecodeRow(select.handle)) {
            into.insert_or_assign(std::string(ColumnText(select.handle, 0)), Entry{std::move(*value)});
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Opens the file for writing and loads its rows into `rows`. Rows read before a damaged page are
// kept in `rows` so that they can be carried into a fresh file.
// True when the file and its folder let this process write, so a refusal to write comes from the file.
bool Writable(const fs::path& file) {
    return ::access(file.parent_path().c_str(), W_OK) == 0 && ::access(file.c_str(), W_OK) == 0;
}

Outcome TryOpen(const fs::path& file, Connection& out, Table& rows, std::string& detail,
                int busyTimeoutMs = kBusyTimeoutMs) {
    Connection c;
    // A link put in the file's place is never followed: it could point at another program's database.
    int rc = sqlite3_open_v2(file.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    // A file that opens for writing in a folder we may write, yet refuses every write (a damaged header
    // can say so), is damage too: left alone it would lose every change of every session.
    auto fail = [&](int code, std::string message = {}) {
        detail = message.empty() ? c.Message() : std::move(message);
        if ((code & 0xff) == SQLITE_READONLY) {
            if (code != SQLITE_READONLY || !Writable(file)) return Outcome::Unavailable;
            detail = "the file opens but refuses to be written (" + detail + ")";
            return Outcome::Damaged;
        }
        return IsPassing(code) ? Outcome::Unavailable : Outcome::Damaged;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(c.db, 1);
    sqlite3_busy_timeout(c.db, busyTimeoutMs);
    if (sqlite3_db_readonly(c.db, "main") == 1) {
        detail = "the file is read-only";
        return Outcome::Unavailable;
    }
    std::string mode;
    if ((rc = Execute(c.db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
    if (mode != "wal") {
        detail = "cannot switch the file to write-ahead logging (journal mode stays '" + mode + "')";
        return Outcome::Unavailable;
    }
    if ((rc = Execute(c.db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
    rc = Execute(c.db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)");
    if (rc != SQLITE_OK) return fail(rc);
    // A table of another shape fails here: the file belongs to something else, so it is moved aside too.
    static constexpr const char* kUpsert =
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
    auto prepare = [&](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(c.db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    };
    if ((rc = prepare(kUpsert, &c.upsert)) != SQLITE_OK ||
        (rc = prepare("DELETE FROM prefs", &c.deleteAll)) != SQLITE_OK ||
        (rc = prepare("BEGIN IMMEDIATE", &c.begin)) != SQLITE_OK || (rc = prepare("COMMIT", &c.commit)) != SQLITE_OK ||
        (rc = prepare("ROLLBACK", &c.rollback)) != SQLITE_OK) {
        detail = "the file is not a settings store (" + c.Message() + ")";
        return Outcome::Damaged;
    }
    if ((rc = LoadRows(c.db, rows)) != SQLITE_OK) return fail(rc);
    // Checked after loading, so a file damaged where no row of ours lives still gives up its values.
    // The full check, not the quick one: a key index that disagrees with its table passes the quick
    // check, and every later write through it would land on the wrong row. The store is small.
    std::string check;
    if ((rc = Execute(c.db, "PRAGMA integrity_check", &check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        detail = "integrity check failed: " + check;
        return Outcome::Damaged;
    }
    // A write that is taken back: the only sure way to learn that the file can be written.
    rc = Execute(c.db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
        rc = Execute(c.db, "INSERT INTO prefs(key, type, value) VALUES(hex(randomblob(16)), 'write check', 0)");
        std::string message = rc == SQLITE_OK ? "" : c.Message();
        Execute(c.db, "ROLLBACK");
        if (rc != SQLITE_OK) return fail(rc, std::move(message));
    }
    if (rc != SQLITE_OK) return fail(rc);
    out = std::move(c);
    return Outcome::Ready;
}

// Percent-encodes a path for an SQLite "file:" URI.
std::string FileUri(const fs::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char ch : file.string()) {
        if (std::isalnum(ch) || ch == '/' || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
            uri += static_cast<char>(ch);
        } else {
            uri += '%';
            uri += kHex[ch >> 4];
            uri += kHex[ch & 0xf];
        }
    }
    return uri;
}

// Best effort for a file we cannot write: what it holds is still shown. A WAL file in a read-only
// folder can only be read as immutable (no shared-memory index can be made beside it).
// `immutableOnly` reads without making a shared-memory index beside the file, for a copy moved aside.
bool LoadReadOnly(const fs::path& file, Table& rows, bool immutableOnly = false) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) return false;
    std::vector<std::string> uris = {FileUri(file) + "?immutable=1"};
    if (!immutableOnly) uris.insert(uris.begin(), FileUri(file));
    for (const std::string& uri : uris) {
        Connection c;
        if (sqlite3_open_v2(uri.c_str(), &c.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) continue;
        Table loaded;
        if (LoadRows(c.db, loaded) == SQLITE_OK) {
            rows = std::move(loaded);
            return true;
        }
    }
    return false;
}

// The last way to the values of a file SQLite refuses as it stands: a copy in memory whose header
// fields that only gate reading and writing (the read and write versions, the schema format) are set
// back to ones this SQLite reads. The pages themselves are read as they are.
bool LoadWithRepairedHeader(const fs::path& file, Table& rows) {
    std::vector<std::uint8_t> bytes;
    if (!FileSystem::ReadFile(file, bytes, kMaxStoreBytes) || bytes.size() < 100 ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()), 16) !=
            std::string_view("SQLite format 3\0", 16)) {
        return false;
    }
    bytes[18] = bytes[19] = 1;  // the legacy journal: the copy has no write-ahead log
    if (bytes[47] < 1 || bytes[47] > 4) bytes[47] = 4;
    Connection c;
    if (sqlite3_open_v2(":memory:", &c.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return false;
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (!copy) return false;
    std::copy(bytes.begin(), bytes.end(), copy);
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    if (sqlite3_deserialize(c.db, "main", copy, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        return false;
    }
    Table loaded;
    if (LoadRows(c.db, loaded) != SQLITE_OK) return false;
    rows = std::move(loaded);
    return true;
}

// Renames the damaged file (and its write-ahead log and index, which belong to it) to the first free
// "<file>.corrupt-<n>", so nothing the player had is deleted.
Result<fs::path> MoveAside(const fs::path& file) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        fs::path candidate = file;
        candidate += ".corrupt-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(candidate, ec))) continue;
        fs::rename(file, candidate, ec);
        // Only a companion may be out of place (a link at the write-ahead log); it still moves below.
        if (ec == std::errc::no_such_file_or_directory) ec.clear();
        if (ec) return Fail("cannot move it aside: " + ec.message());
        for (const char* suffix : {"-wal", "-shm"}) {
            fs::path companion = file;
            companion += suffix;
            fs::path companionAside = candidate;
            companionAside += suffix;
            if (fs::exists(fs::symlink_status(companion, ec))) fs::rename(companion, companionAside, ec);
        }
        return candidate;
    }
    return Fail("cannot move it aside: too many earlier damaged copies");
}

const char* TypeName(const Value& value) {
    switch (value.index()) {
        case 0:
            return kTypeInt;
        case 1:
            return kTypeFloat;
        default:
            return kTypeString;
    }
}

// Writes one row, committed on return. Key and value are bound, never spliced into the SQL.
int WriteRow(const Connection& c, std::string_view key, const Value& value) {
    sqlite3_stmt* statement = c.upsert;
    sqlite3_reset(statement);
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_text(statement, 2, TypeName(value), -1, SQLITE_STATIC);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, 3, static_cast<double>(*real));
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text64(statement, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    const int rc = sqlite3_step(statement);
    // Reset at once so the statement holds no lock and no pointer into our strings.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int WriteClear(const Connection& c) { return Step(c.deleteAll); }

void MarkUnsaved(Store& s, Entry& entry) {
    if (!entry.unsaved) {
        entry.unsaved = true;
        ++s.unsavedCount;
    }
}

bool HasPending(const Store& s) { return s.clearPending || s.unsavedCount > 0; }

void CountUnsaved(Store& s) {
    s.unsavedCount = 0;
    for (const auto& [key, entry] : s.values) s.unsavedCount += entry.unsaved ? 1 : 0;
}

// What the player is told while the store runs in memory: a folder that cannot be written keeps nothing
// until that changes, while another program's lock or a full disk usually passes.
std::string DegradedReason(const fs::path& file, const std::string& detail) {
    const bool folderWritable = ::access(file.parent_path().c_str(), W_OK) == 0;
    if (folderWritable && (::access(file.c_str(), W_OK) == 0 || errno == ENOENT)) {
        return "settings store " + file.string() + " cannot be written for now (" + detail +
               "): changes are kept in memory and written as soon as it can be";
    }
    return "settings store is read-only: progress will not be kept until " + file.parent_path().string() +
           " is writable (" + detail + ")";
}

// Opens the file for writing after Open() could not, and takes in what it holds: values changed since
// are kept over the file's, unless nothing could be read at the start (then memory never held the
// player's values, and a change made on top of nothing must not overwrite them).
bool Reopen(Store& s, int busyTimeoutMs) {
    Connection c;
    Table rows;
    std::string detail;
    if (TryOpen(s.file, c, rows, detail, busyTimeoutMs) != Outcome::Ready) {
        s.degradedReason = DegradedReason(s.file, detail);
        return false;
    }
    if (s.clearPending) rows.clear();
    std::string replaced;
    for (auto& [key, entry] : s.values) {
        if (!entry.unsaved) continue;
        if (!s.baseKnown && rows.contains(key)) {
            replaced += (replaced.empty() ? "" : ", ") + key;
            continue;
        }
        rows.insert_or_assign(key, std::move(entry));
    }
    s.values = std::move(rows);
    CountUnsaved(s);
    s.connection = std::move(c);
    sqlite3_busy_timeout(s.connection.db, kBusyTimeoutMs);
    s.reopenable = false;
    s.baseKnown = true;
    s.degradedReason.clear();
    Debug::Log("settings store " + s.file.string() + " can be written again: progress is kept from here on");
    if (!replaced.empty())
        Debug::LogWarning("settings store " + s.file.string() +
                          " could not be read when the game started; its stored values are kept over the ones "
                          "changed since: " +
                          replaced);
    return true;
}

// Folds the write-ahead log into the file, so what is committed no longer depends on the log.
void CheckpointLog(Store& s) {
    if (s.connection.db) Execute(s.connection.db, "PRAGMA wal_checkpoint(TRUNCATE)");
}

// Takes every change still waiting; they count as written until their commit says otherwise.
PendingWrite TakePending(Store& s) {
    PendingWrite write;
    write.clear = std::exchange(s.clearPending, false);
    for (auto& [key, entry] : s.values) {
        if (!entry.unsaved) continue;
        write.rows.push_back({key, entry.value, entry.version});
        entry.unsaved = false;
    }
    s.unsavedCount = 0;
    return write;
}

// One transaction, so the file holds all of the changes or none (a purchase never pays without handing
// over the item). The caller holds the connection's lock.
CommitResult Commit(Store& s, PendingWrite write) {
    CommitResult result;
    const Connection& c = s.connection;
    if (!c.db) {
        result.reason = "the store's file was closed";
        result.write = std::move(write);
        return result;
    }
    int rc = Step(c.begin);
    if (rc == SQLITE_OK && write.clear) rc = WriteClear(c);
    for (auto it = write.rows.begin(); rc == SQLITE_OK && it != write.rows.end(); ++it)
        rc = WriteRow(c, it->key, it->value);
    if (rc == SQLITE_OK) rc = Step(c.commit);
    result.ok = rc == SQLITE_OK;
    if (!result.ok) {
        result.reason = c.Message();
        if (sqlite3_get_autocommit(c.db) == 0) Step(c.rollback);
    } else if (write.checkpoint) {
        CheckpointLog(s);
    }
    result.write = std::move(write);
    return result;
}

// Back on the frame thread: a failed commit's changes wait again, unless they were changed since (the
// newer value is already on its way). A failed clear makes every value wait again, since all of memory
// is what came after it.
void Apply(Store& s, CommitResult result) {
    if (result.ok) {
        s.lastError.clear();
        s.failureLogged = false;
        return;
    }
    if (result.write.clear) {
        s.clearPending = true;
        for (auto& [key, entry] : s.values) MarkUnsaved(s, entry);
    }
    for (const PendingWrite::Row& row : result.write.rows) {
        const auto it = s.values.find(row.key);
        if (it != s.values.end() && it->second.version == row.version) MarkUnsaved(s, it->second);
    }
    s.failureReason = result.reason;
    s.lastError = "settings store cannot write to " + s.file.string() + " (" + result.reason +
                  "): changes are kept in memory for now and written with the next change that succeeds";
    if (!s.failureLogged) Debug::LogWarning(s.lastError);
    s.failureLogged = true;
}

void CollectResults(Store& s) {
    std::vector<CommitResult> results;
    {
        std::lock_guard lock(s.resultMutex);
        results.swap(s.results);
    }
    for (CommitResult& result : results) Apply(s, std::move(result));
}

enum class FlushMode {
    // The commit goes to the writer thread; the frame goes on. The caller does not hold the lock.
    Queued,
    // The commit is made now (opening, quitting). The caller holds the connection's lock.
    Now,
};

// Brings the file up to date with memory: usually the one value just changed, after a batch or a
// failed write every value still waiting.
void Flush(Store& s, FlushMode mode, bool checkpoint = false) {
    if (s.batchDepth > 0) return;
    CollectResults(s);
    if (!s.connection.db) {
        std::unique_lock lock(s.connectionMutex, std::defer_lock);
        if (mode == FlushMode::Queued) lock.lock();
        if (!s.reopenable || !HasPending(s) || !Reopen(s, kBusyTimeoutMs)) {
            s.lastError = s.degradedReason;
            return;
        }
    }
    if (!HasPending(s)) {
        s.lastError.clear();
        return;
    }
    PendingWrite write = TakePending(s);
    write.checkpoint = checkpoint;
    if (mode == FlushMode::Now) {
        Apply(s, Commit(s, std::move(write)));
        return;
    }
    DurableWriter::Shared().Post([&s, write = std::move(write)]() mutable {
        std::lock_guard lock(s.connectionMutex);
        CommitResult result = Commit(s, std::move(write));
        std::lock_guard resultLock(s.resultMutex);
        s.results.push_back(std::move(result));
    });
}

// Waits for the commits on the writer thread and takes in how they went.
void WaitForCommits(Store& s) {
    DurableWriter::Shared().Drain();
    CollectResults(s);
}

// The keys whose values never reached the file, for the message at quit.
std::string UnsavedKeyList(const Store& s) {
    std::string keys = s.clearPending ? "(clearing every key)" : "";
    for (const auto& [key, entry] : s.values) {
        if (!entry.unsaved) continue;
        if (!keys.empty()) keys += ", ";
        keys += key;
    }
    return keys;
}

// The last chance for changes whose write failed: retried with a longer wait, and if that fails
// too the player is told which values are lost rather than finding out at the next start.
void FlushAtQuit(Store& s) {
    if (!HasPending(s)) return;
    s.batchDepth = 0;
    if (!s.connection.db && s.reopenable) Reopen(s, kQuitBusyTimeoutMs);
    if (s.connection.db) {
        sqlite3_busy_timeout(s.connection.db, kQuitBusyTimeoutMs);
        Flush(s, FlushMode::Now);
    }
    if (!HasPending(s)) return;
    const std::string& reason = s.connection.db ? s.failureReason : s.degradedReason;
    Debug::LogError("settings store could not keep these changes in " + s.file.string() + ": " + UnsavedKeyList(s) +
                    " (" + reason + "); they are lost when the game ends");
}

// Anything at `path` but a plain file of its own: a link, pipe or folder, or a file with a second
// hard link (which is a file elsewhere too).
bool IsForeign(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && (!S_ISREG(info.st_mode) || info.st_nlink != 1);
}

bool IsHardLinked(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink > 1;
}

void AddNotice(std::string& notice, const std::string& text) { notice += (notice.empty() ? "" : "; ") + text; }

// A foreign side file is not the store's: it alone is moved aside, and SQLite makes its own.
void MoveAsideForeignSideFiles(const fs::path& file, std::string& notice) {
    for (const char* suffix : kSideSuffixes) {
        fs::path side = file;
        side += suffix;
        if (!IsForeign(side)) continue;
        const Result<fs::path> movedTo = FileSystem::KeepAside(side, kForeignCopiesKept);
        if (movedTo) {
            AddNotice(notice, "settings store's " + side.filename().string() +
                                  " was not a plain file of its own (a link, pipe, folder or hard link): moved it to " +
                                  movedTo->string());
        } else {
            AddNotice(notice, "settings store's " + side.filename().string() + " is not a plain file of its own and " +
                                  movedTo.Error());
        }
    }
}

bool TooLarge(const fs::path& file, std::string& detail) {
    std::uintmax_t bytes = 0;
    for (const char* suffix : {"", "-wal"}) {
        fs::path path = file;
        path += suffix;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            bytes += static_cast<std::uintmax_t>(info.st_size);
    }
    if (bytes <= kMaxStoreBytes) return false;
    detail = "it holds " + std::to_string(bytes) + " bytes, more than the " + std::to_string(kMaxStoreBytes) +
             " a store may";
    return true;
}

// Anything but a plain file of its own at the store's place (a link, a pipe, a folder, a hard link) is
// not opened: it is moved aside as a damaged file is. A hard-linked file is a readable store all the
// same, so its values are read from the copy moved aside (never written) into `rows`.
void MoveAsideIfForeign(const fs::path& file, std::string& notice, Table& rows) {
    if (!IsForeign(file)) return;
    const bool readable = IsHardLinked(file);
    const Result<fs::path> movedTo = MoveAside(file);
    if (!movedTo) {
        AddNotice(notice,
                  "settings store " + file.string() + " is not a regular file of its own and " + movedTo.Error());
        return;
    }
    AddNotice(notice, "settings store " + file.string() +
                          " was not a regular file of its own (a link, pipe, folder or hard link): moved it to " +
                          movedTo->string() + " and started a new one");
    if (readable && LoadReadOnly(*movedTo, rows, true) && !rows.empty())
        notice += ", keeping the " + std::to_string(rows.size()) + " values it held";
}

void MoveAsideIfTooLarge(const fs::path& file, std::string& notice) {
    std::string detail;
    if (!TooLarge(file, detail)) return;
    const Result<fs::path> movedTo = MoveAside(file);
    if (movedTo) {
        AddNotice(notice, "settings store " + file.string() + " was damaged (" + detail + "): moved it to " +
                              movedTo->string() + " and started a new one");
    } else {
        AddNotice(notice, "settings store " + file.string() + " is too large (" + detail + ") and " + movedTo.Error());
    }
}

template <class T>
void Set(std::string_view key, T&& value) {
    Store& s = TheStore();
    auto it = s.values.find(key);
    if (it == s.values.end()) it = s.values.emplace(std::string(key), Entry{}).first;
    it->second.value = std::forward<T>(value);
    // Without a file, memory is the whole store and there is nothing left to write.
    ++it->second.version;
    if (s.connection.db || s.reopenable) MarkUnsaved(s, it->second);
    Flush(s, FlushMode::Queued);
}

template <class T>
const T* Find(std::string_view key) {
    const Table& values = TheStore().values;
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second.value);
}

}  // namespace

Result<std::string> PlayerPrefs::Open(const fs::path& dbFile) {
    Close();
    Store& s = TheStore();
    std::lock_guard lock(s.connectionMutex);
    s.file = dbFile;
    // Values carried from a store moved aside; written into the new file as soon as it can be.
    Table salvaged;
    std::string detail;
    std::string notice;
    MoveAsideForeignSideFiles(dbFile, notice);
    MoveAsideIfForeign(dbFile, notice, salvaged);
    MoveAsideIfTooLarge(dbFile, notice);
    const bool existed = FileSystem::Exists(dbFile);
    Table rows;
    Outcome outcome = TryOpen(dbFile, s.connection, rows, detail);
    if (outcome == Outcome::Damaged) {
        const Result<fs::path> movedTo = MoveAside(dbFile);
        if (movedTo) {
            if (rows.empty()) LoadWithRepairedHeader(*movedTo, rows);
            for (auto& [key, entry] : rows) salvaged.insert_or_assign(key, std::move(entry));
            rows.clear();
            AddNotice(notice, "settings store " + dbFile.string() + " was damaged (" + detail + "): moved it to " +
                                  movedTo->string() + " and started a new one");
            if (!salvaged.empty())
                notice += ", keeping the " + std::to_string(salvaged.size()) + " values still readable";
            outcome = TryOpen(dbFile, s.connection, rows, detail);
            if (outcome == Outcome::Damaged) outcome = Outcome::Unavailable;
        } else {
            detail += "; " + movedTo.Error();
            outcome = Outcome::Unavailable;
        }
    }
    // What was carried over is written like any change: into the new file now, or when it can be.
    for (auto& [key, entry] : salvaged) {
        entry.unsaved = true;
        rows.insert_or_assign(key, std::move(entry));
    }
    if (outcome == Outcome::Unavailable) {
        s.connection.Reset();
        const bool read = !rows.empty() || LoadReadOnly(dbFile, rows);
        s.values = std::move(rows);
        CountUnsaved(s);
        s.reopenable = true;
        s.baseKnown = read || !existed;
        s.degradedReason = DegradedReason(dbFile, detail);
        s.lastError = notice.empty() ? s.degradedReason : notice + "; " + s.degradedReason;
        return Fail(s.lastError);
    }
    s.values = std::move(rows);
    CountUnsaved(s);
    if (s.unsavedCount > 0) Flush(s, FlushMode::Now);
    if (!notice.empty()) {
        s.lastError = s.lastError.empty() ? notice : notice + "; " + s.lastError;
    }
    return s.lastError;
}

void PlayerPrefs::Close() {
    Store& s = TheStore();
    // Commits and saves queued on the writer go first, then what failed is retried here.
    WaitForCommits(s);
    std::lock_guard lock(s.connectionMutex);
    FlushAtQuit(s);
    // Not while another writer holds the file: that wait was just spent, and nothing new was written.
    if (!HasPending(s)) CheckpointLog(s);
    s.connection.Reset();
    s.values.clear();
    s.unsavedCount = 0;
    s.clearPending = false;
    s.file.clear();
    s.lastError.clear();
    s.degradedReason.clear();
    s.failureLogged = false;
    s.reopenable = false;
    s.baseKnown = true;
}

// On the writer's thread (a save point's job) the log is folded in now, after the commits queued before
// it; elsewhere the fold is queued behind them.
void PlayerPrefs::Checkpoint() {
    Store& s = TheStore();
    auto fold = [&s] {
        std::lock_guard lock(s.connectionMutex);
        CheckpointLog(s);
    };
    if (DurableWriter::Shared().OnWriterThread())
        fold();
    else
        DurableWriter::Shared().Post(fold);
}

void PlayerPrefs::WaitForWrites() { WaitForCommits(TheStore()); }

bool PlayerPrefs::IsOpen() {
    Store& s = TheStore();
    std::lock_guard lock(s.connectionMutex);
    return s.connection.db != nullptr;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, Value(std::in_place_type<int>, value)); }

void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, Value(std::in_place_type<float>, value)); }

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, Value(std::in_place_type<std::string>, value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    const Table& values = TheStore().values;
    return values.find(key) != values.end();
}

void PlayerPrefs::DeleteAll() {
    Store& s = TheStore();
    s.values.clear();
    s.unsavedCount = 0;
    s.clearPending = s.connection.db != nullptr || s.reopenable;
    Flush(s, FlushMode::Queued);
}

const std::string& PlayerPrefs::LastError() {
    Store& s = TheStore();
    WaitForCommits(s);
    return s.lastError;
}

PlayerPrefs::Batch::Batch() { ++TheStore().batchDepth; }

PlayerPrefs::Batch::~Batch() {
    Store& s = TheStore();
    if (--s.batchDepth != 0) return;
    // What belongs together (a win, a purchase) is what a damaged log must not take back: the log is
    // folded into the file once the batch is in.
    Flush(s, FlushMode::Queued, true);
}

}  // namespace yc
