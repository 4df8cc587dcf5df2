#pragma once
// The engine log. Every line goes to player.log in the data folder; the terminal (stderr) gets only
// warnings and errors while that file is open, unless the whole log is asked for (--verbose), and
// every line when there is no file to keep them.
// A line repeated frame after frame is folded into one count, and player.log is
// rotated at kMaxLogBytes (one old file kept), so a paused game cannot fill the disk.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace yc {

enum class LogLevel { Info, Warning, Error };

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Starts writing player.log in this folder (rotating the previous one when large).
    static Result<> OpenLogFile(const std::filesystem::path& folder);
    static void CloseLogFile();
    // Writes out a pending "repeated" count; called at quit and before the file closes.
    static void Flush();
    // Off: nothing reaches stderr (tests that expect error lines). On by default.
    static void SetEchoToStderr(bool echo);
    // On: every line reaches stderr, not only warnings and errors. Off by default.
    static void SetEchoAll(bool all);

    // Every line, unfolded, reaches the listener; tests capture lines with it.
    using Listener = std::function<void(LogLevel, std::string_view)>;
    static void SetListener(Listener listener);

    static constexpr std::uintmax_t kMaxLogBytes = 4u << 20;
};

}  // namespace yc
