#pragma once
// Facts about the machine that the ad gates weigh: the total system memory, read from the
// kernel's memory file.
#include <optional>
#include <string>
#include <string_view>

namespace yc {

class SystemInfo {
public:
    // Total memory in MB (MemTotal of /proc/meminfo, rounded down), or 0 when it cannot be read.
    // Thread-safe.
    static int systemMemorySize();
    // Tests: answer `mb` instead of the machine's figure; empty gives the real answer back.
    static void SetSystemMemorySizeOverride(std::optional<int> mb);

    // One figure of a memory file in the kernel's format, in kB. A line carries `field` (lower
    // case, e.g. "memavailable") when, lower-cased and with its blanks removed, it contains it;
    // its first run of digits is the figure, and the last such line wins. `fileRead` is false
    // when the file does not exist or cannot be opened; a file read without the field (or with
    // a figure too large to hold) leaves `kb` empty. Thread-safe.
    struct MemInfoFigure {
        bool fileRead = false;
        std::optional<long long> kb;
    };
    static MemInfoFigure ReadMemInfoKb(std::string_view field, const std::string& file = "/proc/meminfo");
};

}  // namespace yc
