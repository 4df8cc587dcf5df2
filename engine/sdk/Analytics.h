#pragma once
// The analytics stand-in: events with string parameters, a user property, a session time-out
// and a collection switch, appended as JSON lines to analytics.jsonl in the data folder.
// Nothing leaves the machine. With collection off nothing is written or kept. The file is only a plain
// file of its own in the folder (never a link, pipe or hard link), and it is rotated at a size cap.
//
// Thread-safe: the ad layer's gates log from any thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace yc {

class Analytics {
public:
    using Parameter = std::pair<std::string, std::string>;

    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool collectionEnabled();
    static void SetUserProperty(std::string_view name, std::string_view value);
    static void SetSessionTimeoutDuration(double seconds);
    static void LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue);
    static void LogEvent(std::string_view name, const std::vector<Parameter>& parameters = {});

    // The lines written this run, newest last (at most kRecentLines), for tests and diagnostics.
    static std::vector<std::string> RecentLines();
    // Forgets the recent lines and the user properties, closes the file and turns collection back on.
    static void Reset();

    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr std::size_t kRecentLines = 256;
    // The file is rotated past this size to analytics.jsonl.1 (one old file kept).
    static constexpr std::uint64_t kMaxFileBytes = 1024 * 1024;
};

}  // namespace yc
