/*
 * Finds the machine's memory by scanning a text file of labelled figures afresh on each call, with
 * nothing cached. systemMemorySize() answers from one atomic override when it is set, and
 * otherwise turns the kB figure from ReadMemInfoKb() into MB. The override is the only state
 * shared between calls.
 */
#include "engine/platform/SystemInfo.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

namespace yc {
namespace {

// Doubles as the empty state in the atomic, so an override of -1 gives the machine's own figure
// back.
constexpr int kNoOverride = -1;
std::atomic<int> gOverrideMb{kNoOverride};

int ReadTotalMb() {
    // For "MemTotal: 16384256 kB" the division gives 16000, dropping the fraction; the cap at
    // INT_MAX keeps the narrowing cast in range.
    const auto total = SystemInfo::ReadMemInfoKb("memtotal:");
    return total.kb ? static_cast<int>(std::min<long long>(*total.kb / 1024, INT_MAX)) : 0;
}

}  // namespace

int SystemInfo::systemMemorySize() {
    const int forced = gOverrideMb.load();
    return forced != kNoOverride ? forced : ReadTotalMb();
}

void SystemInfo::SetSystemMemorySizeOverride(std::optional<int> mb) { gOverrideMb.store(mb ? *mb : kNoOverride); }

SystemInfo::MemInfoFigure SystemInfo::ReadMemInfoKb(std::string_view field, const std::string& file) {
    MemInfoFigure figure;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return figure;
    std::ifstream in(file);
    if (!in) return figure;
    figure.fileRead = true;
    std::string line;
    while (std::getline(in, line)) {
        std::erase_if(line, [](char c) { return c == ' ' || c == '\t'; });
        std::ranges::transform(line, line.begin(),
                               [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
        if (line.find(field) == std::string::npos) continue;
        const auto digit = line.find_first_of("0123456789");
        if (digit == std::string::npos) continue;
        long long kb = 0;
        // Parsing stops at the first non-digit, so the "kb" left on "memtotal:16384256kb" does no
        // harm. A figure that overflows sets err, and the value of an earlier matching line then
        // stays.
        const auto [end, err] = std::from_chars(line.data() + digit, line.data() + line.size(), kb);
        (void)end;
        if (err == std::errc()) figure.kb = kb;
    }
    return figure;
}

}  // namespace yc
