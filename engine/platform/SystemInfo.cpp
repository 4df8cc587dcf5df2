/*
 * Answers from an atomic override when one is set, and otherwise reads the kernel's file again on
 * each call, since nothing is cached.
 */
#include "engine/platform/SystemInfo.h"

#include <atomic>
#include <charconv>
#include <fstream>
#include <string>

namespace yc {
namespace {

// Marks "no override", so a forced 0 is still honoured while a forced -1 acts like clearing it.
constexpr int kNoOverride = -1;
std::atomic<int> gOverrideMb{kNoOverride};

int ReadTotalMb() {
    std::ifstream file("/proc/meminfo");
    std::string line;
    while (std::getline(file, line)) {
        if (!line.starts_with("MemTotal:")) continue;
        const auto digit = line.find_first_of("0123456789");
        if (digit == std::string::npos) return 0;
        long long kb = 0;
        const auto [end, err] = std::from_chars(line.data() + digit, line.data() + line.size(), kb);
        (void)end;
        // The figure is in kB: 4000000 / 1024 gives 3906 MB.
        return err == std::errc() ? static_cast<int>(kb / 1024) : 0;
    }
    return 0;
}

}  // namespace

int SystemInfo::systemMemorySize() {
    const int forced = gOverrideMb.load();
    return forced != kNoOverride ? forced : ReadTotalMb();
}

void SystemInfo::SetSystemMemorySizeOverride(std::optional<int> mb) { gOverrideMb.store(mb ? *mb : kNoOverride); }

}  // namespace yc
