/*
 * Gives formats and positions their display names, with "?" for values outside the enums, and
 * works out the adaptive banner's size.
 */
#include "engine/sdk/AdTypes.h"

#include <algorithm>

namespace yc {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::RewardedInterstitial:
            return "rewarded interstitial";
        case AdFormat::AppOpen:
            return "app open";
    }
    return "?";
}

const char* AdPositionName(AdPosition position) {
    // Indexed by AdPosition's value: a new position needs its name at the same place here and a
    // higher bound below.
    static constexpr const char* kNames[] = {"Top",        "Bottom",      "TopLeft", "TopRight",
                                             "BottomLeft", "BottomRight", "Center"};
    const int i = static_cast<int>(position);
    return i >= 0 && i < 7 ? kNames[i] : "?";
}

AdSize AdSize::AnchoredAdaptive(int screenWidthDp) {
    // The network's anchored adaptive rule: about 15 % of the width, between 50 and 90 dp.
    const int width = std::max(1, screenWidthDp);
    // Integer division drops the fraction before clamping: 320 gives 48, raised to 50; 410 gives
    // 61; 800 gives 120, cut to 90.
    return {Kind::AnchoredAdaptive, width, std::clamp(width * 15 / 100, 50, 90)};
}

}  // namespace yc
