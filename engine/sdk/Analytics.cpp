/*
 * Turns events and set-up changes into JSON lines, keeps the latest in memory and appends them to
 * a size-capped file in the data folder. The public calls lock the one shared state, build a line
 * with the Append helpers and pass it to Write, which opens, rotates and fills the file as needed.
 * The helpers that work on that state take no lock themselves, so their caller must hold it. A
 * file that cannot be written is reported once through the log, not to the caller.
 */
#include "engine/sdk/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"

namespace yc {
namespace {

struct State {
    std::mutex mutex;
    bool enabled = true;
    double sessionTimeoutSeconds = 1800;
    std::map<std::string, std::string, std::less<>> userProperties;
    std::deque<std::string> recent;
    bool warned = false;
    // The open file, the folder it is in and how many bytes it holds.
    int fd = -1;
    // Empty whenever no file is open, so the one comparison in Write covers the first open, a
    // retry after a failure and a move of the data folder.
    std::string fdFolder;
    std::uint64_t fileBytes = 0;
};

// Clears the folder and the count along with the descriptor, which makes the next Write open the
// file again; harmless when nothing is open.
void CloseFile(State& s) {
    if (s.fd >= 0) ::close(s.fd);
    s.fd = -1;
    s.fdFolder.clear();
    s.fileBytes = 0;
}

State& TheState() {
    static State state;
    return state;
}

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be
                // negative there, and would be escaped as a control character.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// Takes both the event's vector of pairs and the map of user properties. A vector keeps the
// caller's order and repeats a duplicate name; a map gives sorted, unique names.
template <class Map>
void AppendObject(std::string& out, const Map& pairs) {
    out += '{';
    bool first = true;
    for (const auto& [k, v] : pairs) {
        if (!first) out += ',';
        first = false;
        AppendJsonString(out, k);
        out += ':';
        AppendJsonString(out, v);
    }
    out += '}';
}

void WarnOnce(State& s, const std::filesystem::path& file, const std::string& why) {
    if (s.warned) return;
    s.warned = true;
    Debug::LogWarning("analytics: cannot append to " + file.string() + " (" + why +
                      "); events of this run are not kept");
}

// Opens the file for appending. It is only ever a plain file of its own reached without a link: a
// pipe at its place would block the game at its first event, and a link or a second hard link would
// send the lines to a file elsewhere.
bool OpenFile(State& s, const std::string& folder, std::string& why) {
    CloseFile(s);
    const std::filesystem::path file = std::filesystem::path(folder) / Analytics::kFileName;
    // O_NOFOLLOW makes a link fail with ELOOP, and O_NONBLOCK makes a pipe without a reader fail
    // with ENXIO instead of waiting for one. O_APPEND puts each write at the end of the file.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        why = errno == ELOOP ? "it is a link" : errno == ENXIO ? "it is a pipe or a device" : std::strerror(errno);
        return false;
    }
    struct stat info {};
    // Asked of the open descriptor, not the path, so the answer is about the very file that will
    // be written. A link count of 2 means the same file has a second name somewhere.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
        ::close(fd);
        why = "it is not a plain file of its own";
        return false;
    }
    s.fd = fd;
    s.fdFolder = folder;
    // Lines left by earlier runs count towards the cap too.
    s.fileBytes = static_cast<std::uint64_t>(info.st_size);
    return true;
}

// A full file becomes analytics.jsonl.1 (replacing the one before) and a new one is started, so an
// endless session keeps at most twice the cap.
void Rotate(State& s, const std::string& folder, std::string& why) {
    const std::filesystem::path file = std::filesystem::path(folder) / Analytics::kFileName;
    // Closing also zeroes the byte count; OpenFile then sets it from the file it finds under the
    // name.
    CloseFile(s);
    std::error_code ec;
    std::filesystem::rename(file, file.string() + ".1", ec);
    OpenFile(s, folder, why);
}

// A write may take only part of the bytes: if 60 of 100 go out, the loop continues with the
// remaining 40. A call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Appends one line to the data folder's file; says once when it cannot be written.
void Write(State& s, const std::string& line) {
    // Remembered before the file is tried, so RecentLines shows the line even with no data folder
    // or an unwritable file.
    s.recent.push_back(line);
    if (s.recent.size() > Analytics::kRecentLines) s.recent.pop_front();
    const std::string& folder = Application::persistentDataPath();
    if (folder.empty()) return;
    const std::filesystem::path file = std::filesystem::path(folder) / Analytics::kFileName;
    std::string why;
    if (s.fdFolder != folder && !OpenFile(s, folder, why)) return WarnOnce(s, file, why);
    // Checked before the write, so a line is never split between the old file and the new one.
    if (s.fileBytes >= Analytics::kMaxFileBytes) Rotate(s, folder, why);
    // Rotate returns nothing; a failed reopen shows only as a missing descriptor, with the reason
    // left in why.
    if (s.fd < 0) return WarnOnce(s, file, why);
    const std::string text = line + '\n';
    if (!WriteAll(s.fd, text)) return WarnOnce(s, file, std::strerror(errno));
    s.fileBytes += text.size();
}

// Uses the system clock, so the times are calendar times that follow changes of the device's clock
// and can step back.
long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A line for a change of the set-up, so the file shows how the service was configured.
void WriteSetting(State& s, std::string_view setting, std::string_view value) {
    if (!s.enabled) return;
    std::string line = "{\"time_ms\":" + std::to_string(NowMs()) + ",\"setting\":";
    AppendJsonString(line, setting);
    line += ",\"value\":";
    AppendJsonString(line, value);
    Write(s, line + "}");
}

}  // namespace

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(TheState().mutex);
    // Stored first, because WriteSetting tests it: switching on writes a line, switching off
    // writes none, and "on" is therefore the only value needed.
    TheState().enabled = enabled;
    WriteSetting(TheState(), "collection", "on");
}

bool Analytics::collectionEnabled() {
    std::lock_guard lock(TheState().mutex);
    return TheState().enabled;
}

void Analytics::SetUserProperty(std::string_view name, std::string_view value) {
    std::lock_guard lock(TheState().mutex);
    // A later value for the same name replaces the earlier one, and LogEvent attaches the current
    // set to each event.
    TheState().userProperties[std::string(name)] = std::string(value);
    WriteSetting(TheState(), "user_property." + std::string(name), value);
}

void Analytics::SetSessionTimeoutDuration(double seconds) {
    std::lock_guard lock(TheState().mutex);
    TheState().sessionTimeoutSeconds = seconds;
    // The fraction is cut off in the file, so 90.5 is written as 90, while the state keeps the
    // full value.
    WriteSetting(TheState(), "session_timeout_s", std::to_string(static_cast<long long>(seconds)));
}

void Analytics::LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue) {
    // Takes no lock here: the mutex is not recursive, and the overload it calls locks it.
    LogEvent(name, {{std::string(parameterName), std::string(parameterValue)}});
}

void Analytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    if (!s.enabled) return;
    // A finished line looks like
    // {"time_ms":5,"event":"start","params":{"level":"3"},"user":{},"session_timeout_s":1800}.
    std::string line = "{\"time_ms\":" + std::to_string(NowMs()) + ",\"event\":";
    AppendJsonString(line, name);
    line += ",\"params\":";
    AppendObject(line, parameters);
    line += ",\"user\":";
    AppendObject(line, s.userProperties);
    line += ",\"session_timeout_s\":" + std::to_string(static_cast<long long>(s.sessionTimeoutSeconds)) + "}";
    Write(s, line);
}

std::vector<std::string> Analytics::RecentLines() {
    std::lock_guard lock(TheState().mutex);
    return {TheState().recent.begin(), TheState().recent.end()};
}

void Analytics::Reset() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.enabled = true;
    s.sessionTimeoutSeconds = 1800;
    s.userProperties.clear();
    s.recent.clear();
    s.warned = false;
    // The file itself stays on disk; the next line reopens it and appends.
    CloseFile(s);
}

}  // namespace yc
