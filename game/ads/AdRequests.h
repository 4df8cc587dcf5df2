#pragma once
// How game code asks for a full-screen ad: it names what it wants (the interstitial kind in the
// choices record, what a rewarded ad pays for on the ad manager) and raises the count-down
// overlay, which waits for an ad and shows it or apologises. The names are the stored texts the
// overlays and the manager compare with.
#include <string_view>

namespace yc {

class AdRequests {
public:
    static constexpr std::string_view kInterstitial = "Interstitial";
    static constexpr std::string_view kStaticInterstitial = "StaticInterstitial";
    static constexpr std::string_view kFreeCoins = "FreeCoins";

    // The video interstitial (the static kind when the video has none), or the second network's.
    static void Interstitial();
    // A rewarded ad that pays the free coins. With no main ad manager nothing is paid, but the
    // overlay still comes up and apologises.
    static void FreeCoins();
};

}  // namespace yc
