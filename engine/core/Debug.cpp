#include "engine/core/Debug.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace yc {
namespace {

struct LogState {
    std::mutex mutex;  // the ad stand-ins may log from their worker threads
    std::FILE* file = nullptr;
    std::filesystem::path path;
    std::uintmax_t fileBytes = 0;
    bool echo = true;
    bool echoAll = false;
    Debug::Listener listener;

    // The last lines written, a ring by absolute line number, so a line or a short cycle of
    // lines repeated frame after frame (two behaviours logging every frame) folds into a count.
    struct Line {
        std::string text;  // keeps its capacity, so a steady log does not allocate
        LogLevel level = LogLevel::Info;
        bool Is(LogLevel l, std::string_view t) const { return level == l && text == t; }
    };
    static constexpr long kLongestCycle = 4;
    std::array<Line, kLongestCycle> history;
    long written = 0;     // lines in history since the last flush
    long period = 0;      // the cycle being folded, 0 for none
    long phase = 0;       // which line of the cycle comes next
    long suppressed = 0;  // lines folded into the cycle so far
    const Line& At(long index) const { return history[static_cast<std::size_t>(index % kLongestCycle)]; }
    const Line& Back(long k) const { return At(written - k); }
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        default:
            return "";
    }
}

// The log is only ever a plain file of its own (no second hard link) reached without a link: a pipe at its place would
// block the start and a link could send the lines anywhere. Fails when that is not what is there.
Result<std::FILE*> OpenPlainFile(const std::filesystem::path& path, bool truncate) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (truncate ? O_TRUNC : O_APPEND);
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) return Fail(errno == ELOOP ? "it is a link" : std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Fail("it is not a regular file");
    }
    // A second hard link makes it a file elsewhere too, which the log must not write into.
    if (info.st_nlink != 1) {
        ::close(fd);
        return Fail("it has another hard link");
    }
    std::FILE* file = ::fdopen(fd, truncate ? "w" : "a");
    if (!file) {
        std::string why = std::strerror(errno);
        ::close(fd);
        return Fail(std::move(why));
    }
    return file;
}

void Rotate(LogState& s) {
    if (!s.file) return;
    std::fclose(s.file);
    std::error_code ec;
    std::filesystem::rename(s.path, s.path.string() + ".1", ec);
    const Result<std::FILE*> file = OpenPlainFile(s.path, true);
    s.file = file ? *file : nullptr;
    s.fileBytes = 0;
}

// The terminal is for what needs the player's eye; the file keeps the rest. With no file, the terminal
// is the only place a line can go, so it gets them all.
bool Echoes(const LogState& s, LogLevel level) { return s.echo && (s.echoAll || !s.file || level != LogLevel::Info); }

void Emit(LogState& s, LogLevel level, std::string_view text) {
    if (Echoes(s, level)) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    if (s.file) {
        const int n = std::fprintf(s.file, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        std::fflush(s.file);
        if (n > 0) s.fileBytes += static_cast<std::uintmax_t>(n);
        if (s.fileBytes > Debug::kMaxLogBytes) Rotate(s);
    }
}

void WriteLine(LogState& s, LogLevel level, std::string_view text) {
    Emit(s, level, text);
    LogState::Line& slot = s.history[static_cast<std::size_t>(s.written % LogState::kLongestCycle)];
    slot.text.assign(text);
    slot.level = level;
    ++s.written;
}

// Writes what a folded cycle stood for: a count of the whole cycles, then the lines of
// a cycle that was cut short, so the log still reads line for line.
void EndCycle(LogState& s) {
    if (s.period == 0) return;
    const long period = s.period, whole = s.suppressed / period, partial = s.suppressed % period;
    const long first = s.written - period;
    s.period = s.phase = s.suppressed = 0;
    if (whole > 0) {
        char buffer[64];
        if (period == 1)
            std::snprintf(buffer, sizeof buffer, "(last line repeated %ld more times)", whole);
        else
            std::snprintf(buffer, sizeof buffer, "(last %ld lines repeated %ld more times)", period, whole);
        Emit(s, s.Back(1).level, buffer);
    }
    for (long i = 0; i < partial; ++i) {
        const LogState::Line& line = s.At(first + i);
        WriteLine(s, line.level, line.text);
    }
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.listener) s.listener(level, message);
    if (s.period > 0) {
        if (s.Back(s.period - s.phase).Is(level, message)) {
            ++s.suppressed;
            s.phase = (s.phase + 1) % s.period;
            return;
        }
        EndCycle(s);
    }
    for (long p = 1; p <= LogState::kLongestCycle && p <= s.written; ++p)
        if (s.Back(p).Is(level, message)) {  // the start of a cycle of the last p lines
            s.period = p;
            s.phase = 1 % p;
            s.suppressed = 1;
            return;
        }
    WriteLine(s, level, message);
}

Result<> Debug::OpenLogFile(const std::filesystem::path& folder) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.path = folder / "player.log";
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(s.path, ec);
    if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(s.path, ec) > kMaxLogBytes && !ec)
        std::filesystem::rename(s.path, s.path.string() + ".1", ec);
    const Result<std::FILE*> file = OpenPlainFile(s.path, false);
    s.file = file ? *file : nullptr;
    if (s.file) std::fseek(s.file, 0, SEEK_END);
    s.fileBytes = s.file ? static_cast<std::uintmax_t>(std::ftell(s.file)) : 0;
    if (!file) return Fail("cannot write " + s.path.string() + " (" + file.Error() + "): the log goes to stderr only");
    return {};
}

void Debug::CloseLogFile() {
    Flush();
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Debug::Flush() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    EndCycle(s);
    s.written = 0;
}

void Debug::SetEchoToStderr(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

void Debug::SetEchoAll(bool all) {
    std::lock_guard lock(State().mutex);
    State().echoAll = all;
}

void Debug::SetListener(Listener listener) {
    std::lock_guard lock(State().mutex);
    State().listener = std::move(listener);
}

}  // namespace yc
