#pragma once
// The engine log. Lines go to stderr and to player.log in the data folder.
// A line repeated frame after frame is folded into one count, and player.log is
// rotated at kMaxLogBytes (one old file kept), so a paused game cannot fill the disk.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace yc {

enum class LogLevel { Info, Warning, Error };

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Starts writing player.log in this folder (rotating the previous one when large).
    static bool OpenLogFile(const std::filesystem::path& folder, std::string* error);
    static void CloseLogFile();
    // Writes out a pending "repeated" count; called at quit and before the file closes.
    static void Flush();
    static void SetEchoToStderr(bool echo);

    // Every line, unfolded, reaches the listener; tests capture lines with it.
    using Listener = std::function<void(LogLevel, std::string_view)>;
    static void SetListener(Listener listener);

    static constexpr std::uintmax_t kMaxLogBytes = 4u << 20;
};

}  // namespace yc
