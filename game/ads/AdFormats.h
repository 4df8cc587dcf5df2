#pragma once
// What sets the main ad manager's banner and interstitial kinds apart, one row per kind: where
// its unit and its switch live on the manager, its memory gate, its size and first position, and
// the log lines it writes. The manager's operations are written once over these rows; a new kind
// is a row here, its enum value and its two configuration fields.
#include <span>
#include <string>

#include "engine/sdk/AdTypes.h"
#include "game/ads/AdsManager_AdmobMediation.h"

namespace yc {

struct BannerKind {
    // What the banner operations write to the debug log, as the kind has always spelt it.
    struct Lines {
        const char* create;  // followed by the position
        const char* show;    // followed by the position
        const char* hide;
        const char* preloadLoaded;  // a view made by LoadBanner
        const char* preloadFailed;
        const char* shownLoaded;  // a view made by a show
        const char* shownFailed;
    };

    const char* label;  // also the key of the identifier's stored verdict
    std::string AdsManager_AdmobMediation::*id;
    bool AdsManager_AdmobMediation::*available;
    int AdsManager_AdmobMediation::*memoryGate;  // MB; a new view is refused at or below it
    const char* testUnit;
    AdPosition startPosition;
    // ShowBanner loads a kind that has no ad yet (and shows it when it comes) instead of showing
    // its empty view.
    bool loadsBeforeShow;
    AdSize (*size)();  // asked anew at each use: the full-width kinds follow the screen
    Lines lines;
};

struct InterstitialKind {
    const char* label;  // also the key of the identifier's stored verdict and the log lines' prefix
    const char* showLine;
    std::string AdsManager_AdmobMediation::*id;
    bool AdsManager_AdmobMediation::*available;
    const char* testUnit;
};

// Indexed by BannerType and InterstitialType.
std::span<const BannerKind> BannerKinds();
std::span<const InterstitialKind> InterstitialKinds();
const BannerKind& KindOf(BannerType type);
const InterstitialKind& KindOf(AdsManager_AdmobMediation::InterstitialType type);

}  // namespace yc
