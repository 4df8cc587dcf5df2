#pragma once
// How the ad network stand-in behaves, per format: how often a load is filled, how long it
// takes, how often a show fails and how long a full-screen ad runs. Tests set these to script
// every path; a run takes them from `--ads` or $YEWCREST_ADS, e.g.
//
//   fill=0.8,latency=1.5,fail-show=0.1,interstitial.fill=0,app-open.length=3,fail-init=0
//
// A key without a format prefix sets every format; prefixes are banner., interstitial.,
// rewarded., rewarded-interstitial. and app-open. Init keys (fail-init, init-latency) have none.
//
// Frequency capping, as a network's console sets it for an app: interstitial.cap=SECONDS allows
// at most one interstitial per that many seconds and interstitial.grace=SECONDS none in the
// first seconds of a session (0 turns either off). A capped load is answered as a no-fill.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/sdk/AdTypes.h"

namespace yc {

struct AdFormatSettings {
    float fill = 1.0f;            // 0..1: chance that a load gets an ad
    float latencySeconds = 0.3f;  // real seconds from a load request to its answer
    float failShow = 0.0f;        // 0..1: chance that a show fails instead of presenting
    float lengthSeconds = 5.0f;   // real seconds a full-screen ad runs (and a reward takes to earn)
};

struct AdNetworkSettings {
    AdFormatSettings formats[kAdFormatCount];
    float initLatencySeconds = 0.2f;
    float failInit = 0.0f;                  // 0..1: chance that initialisation completes without a status
    float interstitialCapSeconds = 0.0f;    // at most one interstitial per this many seconds; 0: no cap
    float interstitialGraceSeconds = 0.0f;  // no interstitial in the session's first seconds; 0: none
    // The cap a window played by hand starts with; headless, scripted and screenshot runs have none.
    static constexpr float kPlayedByHandCapSeconds = 180.0f;
    static constexpr float kPlayedByHandGraceSeconds = 120.0f;
    std::uint64_t seed = 1;  // of the stand-in's own random source (fill and failure draws)

    AdNetworkSettings();
    AdFormatSettings& operator[](AdFormat f) { return formats[static_cast<int>(f)]; }
    const AdFormatSettings& operator[](AdFormat f) const { return formats[static_cast<int>(f)]; }

    // Applies "key=value,..." on top of `out`; a failure names the bad item, and `out` is then
    // unchanged.
    static Result<> Parse(std::string_view text, AdNetworkSettings& out);
};

}  // namespace yc
