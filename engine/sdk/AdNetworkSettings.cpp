/*
 * Parses a comma-separated list of key=value items into ad settings. Parse splits the text,
 * ToFloat reads each value, and SetKey picks the field, handing per-format keys to SetFormatKey,
 * which checks the range before it stores. Items apply from left to right, so a later one
 * overrides an earlier one: "interstitial.fill=0,fill=0.8" ends with 0.8 for every format.
 */
#include "engine/sdk/AdNetworkSettings.h"

#include <charconv>
#include <cmath>

namespace yc {
namespace {

constexpr std::string_view kPrefixes[kAdFormatCount] = {"banner.", "interstitial.", "rewarded.",
                                                        "rewarded-interstitial.", "app-open."};

// The whole text must be a number: "0.5x" stops early and is refused, as is empty text. from_chars
// accepts "inf" and "nan", hence the finite check.
bool ToFloat(std::string_view text, float& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool IsChance(float v) { return v >= 0.0f && v <= 1.0f; }
bool IsSeconds(float v) { return v >= 0.0f && v <= 600.0f; }
bool IsCapSeconds(float v) { return v >= 0.0f && v <= 86400.0f; }

// Sets one per-format key; false when the key or its value is not one we know.
bool SetFormatKey(AdFormatSettings& f, std::string_view key, float v) {
    if (key == "fill" && IsChance(v)) return f.fill = v, true;
    if (key == "fail-show" && IsChance(v)) return f.failShow = v, true;
    if (key == "latency" && IsSeconds(v)) return f.latencySeconds = v, true;
    if (key == "length" && IsSeconds(v) && v > 0.0f) return f.lengthSeconds = v, true;
    return false;
}

bool SetKey(AdNetworkSettings& s, std::string_view key, float v) {
    if (key == "fail-init" && IsChance(v)) return s.failInit = v, true;
    if (key == "init-latency" && IsSeconds(v)) return s.initLatencySeconds = v, true;
    // The two frequency keys come before the prefix loop, which would otherwise pass "cap" or
    // "grace" to SetFormatKey and have it refused.
    if (key == "interstitial.cap") return IsCapSeconds(v) && (s.interstitialCapSeconds = v, true);
    if (key == "interstitial.grace") return IsCapSeconds(v) && (s.interstitialGraceSeconds = v, true);
    // The dot in each prefix keeps "rewarded." from matching "rewarded-interstitial.fill".
    for (int i = 0; i < kAdFormatCount; ++i)
        if (key.starts_with(kPrefixes[i])) return SetFormatKey(s.formats[i], key.substr(kPrefixes[i].size()), v);
    bool known = true;
    // The call stands left of && so that it runs for every format.
    for (auto& f : s.formats) known = SetFormatKey(f, key, v) && known;
    return known;
}

}  // namespace

AdNetworkSettings::AdNetworkSettings() {
    (*this)[AdFormat::Rewarded].lengthSeconds = 10.0f;
    (*this)[AdFormat::RewardedInterstitial].lengthSeconds = 10.0f;
    (*this)[AdFormat::AppOpen].lengthSeconds = 4.0f;
}

Result<> AdNetworkSettings::Parse(std::string_view text, AdNetworkSettings& out) {
    // Items are applied to a copy, so a bad item late in the list leaves out untouched.
    AdNetworkSettings next = out;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        // Doubled or trailing commas are harmless.
        if (item.empty()) continue;
        const auto eq = item.find('=');
        float v = 0;
        if (eq == std::string_view::npos || !ToFloat(item.substr(eq + 1), v) || !SetKey(next, item.substr(0, eq), v))
            return Fail("bad ad setting '" + std::string(item) +
                        "' (fill and fail-show take 0 to 1, latency and length seconds, interstitial.cap and "
                        "interstitial.grace seconds up to a day; e.g. fill=0.5,latency=1)");
    }
    out = next;
    return {};
}

}  // namespace yc
