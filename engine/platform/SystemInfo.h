#pragma once
// Facts about the machine that the ad gates weigh: the total system memory, read from the
// kernel's memory file.
#include <optional>

namespace yc {

class SystemInfo {
public:
    // Total memory in MB (MemTotal of /proc/meminfo, rounded down), or 0 when it cannot be read.
    // Thread-safe.
    static int systemMemorySize();
    // Tests: answer `mb` instead of the machine's figure; empty gives the real answer back.
    static void SetSystemMemorySizeOverride(std::optional<int> mb);
};

}  // namespace yc
