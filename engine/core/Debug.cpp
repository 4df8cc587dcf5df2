#include "engine/core/Debug.h"

#include <cstdio>
#include <mutex>

namespace yc {
namespace {

struct LogState {
    std::mutex mutex;  // the ad stand-ins may log from their worker threads
    std::FILE* file = nullptr;
    std::filesystem::path path;
    std::uintmax_t fileBytes = 0;
    bool echo = true;
    std::string lastLine;
    LogLevel lastLevel = LogLevel::Info;
    long repeats = 0;
    Debug::Listener listener;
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

void Rotate(LogState& s) {
    if (!s.file) return;
    std::fclose(s.file);
    std::error_code ec;
    std::filesystem::rename(s.path, s.path.string() + ".1", ec);
    s.file = std::fopen(s.path.c_str(), "w");
    s.fileBytes = 0;
}

void Emit(LogState& s, LogLevel level, std::string_view text) {
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    if (s.file) {
        const int n = std::fprintf(s.file, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        std::fflush(s.file);
        if (n > 0) s.fileBytes += static_cast<std::uintmax_t>(n);
        if (s.fileBytes > Debug::kMaxLogBytes) Rotate(s);
    }
}

void EmitRepeats(LogState& s) {
    if (s.repeats == 0) return;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(last line repeated %ld more times)", s.repeats);
    s.repeats = 0;
    Emit(s, s.lastLevel, buffer);
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.listener) s.listener(level, message);
    if (level == s.lastLevel && message == s.lastLine) {
        ++s.repeats;
        return;
    }
    EmitRepeats(s);
    s.lastLine.assign(message);  // keeps its capacity, so a steady log does not allocate
    s.lastLevel = level;
    Emit(s, level, message);
}

bool Debug::OpenLogFile(const std::filesystem::path& folder, std::string* error) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.path = folder / "player.log";
    std::error_code ec;
    const auto size = std::filesystem::exists(s.path, ec) ? std::filesystem::file_size(s.path, ec) : 0;
    if (!ec && size > kMaxLogBytes) std::filesystem::rename(s.path, s.path.string() + ".1", ec);
    s.file = std::fopen(s.path.c_str(), "a");
    s.fileBytes = s.file ? static_cast<std::uintmax_t>(std::ftell(s.file)) : 0;
    if (!s.file && error) *error = "cannot write " + s.path.string() + ": the log goes to stderr only";
    return s.file != nullptr;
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
    EmitRepeats(s);
    s.lastLine.clear();
}

void Debug::SetEchoToStderr(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

void Debug::SetListener(Listener listener) {
    std::lock_guard lock(State().mutex);
    State().listener = std::move(listener);
}

}  // namespace yc
