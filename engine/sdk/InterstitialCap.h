#pragma once
// The frequency cap of the ad network stand-ins, as a network's console sets it for an app: at
// most one interstitial, of either network, per `interstitial.cap` seconds, and none in the first
// `interstitial.grace` seconds of a session (see AdNetworkSettings; the first network's settings
// hold both). A session starts with the first network start-up after a reset. Times are on the
// networks' clock (AdClock). Rewarded and app-open ads are never capped.
//
// Thread-safe: loads are answered on the network's thread, shows happen on the main thread.
#include <string>

namespace yc {

class InterstitialCap {
public:
    static void StartSession();
    // True when no interstitial may be served now.
    static bool Capped();
    // An interstitial went on screen now.
    static void RecordShown();
    static void Reset();
    // Why a capped load or show is refused, for the network's error message.
    static constexpr const char* kMessage = "No fill: the app's interstitial frequency cap is reached.";
};

}  // namespace yc
