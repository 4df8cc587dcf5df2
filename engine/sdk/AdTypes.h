#pragma once
// The vocabulary of the ad network stand-in: formats, banner sizes and screen positions,
// errors and the ad request. Values are stable; the game stores none of them.
#include <string>

namespace yc {

enum class AdFormat { Banner = 0, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
inline constexpr int kAdFormatCount = 5;
const char* AdFormatName(AdFormat format);  // "banner", "interstitial", "rewarded", ...

// The seven fixed screen positions of a banner, in the network's order.
enum class AdPosition { Top = 0, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* AdPositionName(AdPosition position);  // "Top", "Bottom", "TopLeft", ...

// A banner size in density-independent units (dp). Full-width kinds take the screen's width
// when the view is made; their height follows the network's rule for that width.
struct AdSize {
    enum class Kind { Fixed, AnchoredAdaptive, Smart };
    Kind kind = Kind::Fixed;
    int widthDp = 320;
    int heightDp = 50;
    bool operator==(const AdSize&) const = default;

    static AdSize Banner() { return {}; }                                // 320 × 50
    static AdSize MediumRectangle() { return {Kind::Fixed, 300, 250}; }  // 300 × 250
    static AdSize AnchoredAdaptive(int screenWidthDp);                   // full width, ~15 % high
    static AdSize SmartBanner() { return {Kind::Smart, -1, -1}; }        // full width, 32/50/90 dp
};

// What went wrong with a load or a show; code 0 never occurs in a real error.
struct AdError {
    int code = 0;
    std::string message;
};

// A plain request: the stand-in serves house ads, so a request carries no targeting.
struct AdRequest {};

enum class ScreenOrientationHint { Landscape, Portrait };

// What the network's latencies are measured in: the game's real time as the frame loop
// advances it (headless: runs repeat exactly), or the wall clock (the window).
enum class AdClock { Frames, Wall };

}  // namespace yc
