/*
 * Records events and setting changes as JSON, one object per line, in a short in-memory list and,
 * where there is a data folder, in a file. Public calls lock the one shared state, build a line
 * with the JSON helpers and pass it to Write. Those helpers take no lock themselves, so a caller
 * must already hold it. While collection is off, no lines are produced, but settings are still
 * stored.
 */
#include "engine/sdk/Analytics.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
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
};

// Built on first use, so calls made during static initialisation of other files find it ready.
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

// Takes both the event's parameter list and the user property map; pairs are written in the
// container's order, and an empty one gives {}.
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

// Appends one line to the data folder's file; says once when it cannot be written.
void Write(State& s, const std::string& line) {
    // The list is filled before the file is tried, so RecentLines works without a data folder.
    // Past kRecentLines the oldest line is dropped.
    s.recent.push_back(line);
    if (s.recent.size() > Analytics::kRecentLines) s.recent.pop_front();
    const std::string& folder = Application::persistentDataPath();
    if (folder.empty()) return;
    // Opened in append mode for each line, so earlier runs' lines stay and the file is closed
    // again between events.
    std::ofstream out(std::filesystem::path(folder) / Analytics::kFileName, std::ios::app | std::ios::binary);
    out << line << '\n';
    // A failed open also leaves the stream in a failed state, so this one test covers it.
    if (!out && !s.warned) {
        s.warned = true;
        Debug::LogWarning("analytics: cannot append to " +
                          (std::filesystem::path(folder) / Analytics::kFileName).string() +
                          "; events of this run are not kept");
    }
}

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
    TheState().enabled = enabled;
    // The flag is already updated and WriteSetting writes nothing while it is off, so a line
    // appears only when enabling, and "on" is its only possible value.
    WriteSetting(TheState(), "collection", "on");
}

bool Analytics::collectionEnabled() {
    std::lock_guard lock(TheState().mutex);
    return TheState().enabled;
}

void Analytics::SetUserProperty(std::string_view name, std::string_view value) {
    std::lock_guard lock(TheState().mutex);
    // Stored even while collection is off, so the property shows up in events logged after it is
    // turned on again.
    TheState().userProperties[std::string(name)] = std::string(value);
    WriteSetting(TheState(), "user_property." + std::string(name), value);
}

void Analytics::SetSessionTimeoutDuration(double seconds) {
    std::lock_guard lock(TheState().mutex);
    TheState().sessionTimeoutSeconds = seconds;
    // The file gets whole seconds, cut rather than rounded: 90.7 is written as 90.
    WriteSetting(TheState(), "session_timeout_s", std::to_string(static_cast<long long>(seconds)));
}

void Analytics::LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue) {
    // Takes no lock here, because the overload locks the same non-recursive mutex.
    LogEvent(name, {{std::string(parameterName), std::string(parameterValue)}});
}

void Analytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    if (!s.enabled) return;
    std::string line = "{\"time_ms\":" + std::to_string(NowMs()) + ",\"event\":";
    AppendJsonString(line, name);
    line += ",\"params\":";
    AppendObject(line, parameters);
    line += ",\"user\":";
    // Each event carries the user properties as they are now; later changes do not touch lines
    // already written.
    AppendObject(line, s.userProperties);
    line += ",\"session_timeout_s\":" + std::to_string(static_cast<long long>(s.sessionTimeoutSeconds)) + "}";
    Write(s, line);
}

std::vector<std::string> Analytics::RecentLines() {
    std::lock_guard lock(TheState().mutex);
    // Copied while the lock is held, so the caller's list is unaffected by later events.
    return {TheState().recent.begin(), TheState().recent.end()};
}

void Analytics::Reset() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.enabled = true;
    s.sessionTimeoutSeconds = 1800;
    s.userProperties.clear();
    s.recent.clear();
    // Lets the next failed write warn again. The file itself is left alone by a reset.
    s.warned = false;
}

}  // namespace yc
