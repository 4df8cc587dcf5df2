#pragma once
// The analytics stand-in: events with string parameters, a user property, a session time-out
// and a collection switch, appended as JSON lines to analytics.jsonl in the data folder.
// Nothing leaves the machine. With collection off nothing is written or kept.
//
// Thread-safe: the ad layer's gates log from any thread.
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
    // Forgets the recent lines and the user properties and turns collection back on.
    static void Reset();

    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr std::size_t kRecentLines = 256;
};

}  // namespace yc
