#pragma once
// A full-screen ad of the network stand-in: interstitial, rewarded, rewarded interstitial or
// app-open. Showing one covers the game with a house ad that counts down and has a close
// button; while it is up the app is in the background as the game sees it (focus lost, then
// paused, on the next frame) and closing it brings the app back the same way. A rewarded ad
// pays out only when watched to its end; closing it earlier forfeits the reward. Headless, an
// ad closes by itself when its length is up, or by a scripted click on the close button. While it
// is up the keys and the pointer are the ad's (FullScreenAdInput). Interstitials count against the
// frequency cap (InterstitialCap): a capped load is a no-fill, a capped show fails.
#include <functional>
#include <memory>

#include "engine/sdk/AdObject.h"

namespace yc {

struct Reward {
    std::string type = "coins";
    double amount = 1;
};

class FullScreenAd final : public AdObject {
public:
    using LoadCompletion = std::function<void(std::shared_ptr<FullScreenAd> ad, const AdError* error)>;

    // An object to load with LoadAd (the interstitial and rewarded shape). Main thread.
    static std::shared_ptr<FullScreenAd> Create(AdFormat format, std::string adUnitId);
    // Creates and loads; the completion gets the loaded ad, or null and the error, on the
    // network's thread (the rewarded-interstitial and app-open shape).
    static void Load(AdFormat format, std::string adUnitId, const AdRequest& request, LoadCompletion completion);

    // Raised on the network's thread.
    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;  // the ad covers the game
    std::function<void()> OnAdClosed;   // the player closed it
    std::function<void(const AdError&)> OnAdFailedToShow;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void(long long valueMicros)> OnAdPaid;
    std::function<void(const Reward&)> OnUserEarnedReward;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return state() == State::Loaded; }
    // Presents the ad when loaded; otherwise (or by the scripted show-failure rate) raises
    // OnAdFailedToShow. `onReward` is called with OnUserEarnedReward, on the network's thread.
    void Show(std::function<void(const Reward&)> onReward = {});
    // Forgets the ad; an ad on screen is taken down first (closed, no reward).
    void Destroy();

    // The presenting layer's side (main thread).
    float lengthSeconds() const { return lengthSeconds_; }
    void PresentationEnded(bool watchedToEnd);
    void RewardEarned();

private:
    FullScreenAd(AdFormat format, std::string adUnitId);
    void FailToShow(AdError error);

    float lengthSeconds_ = 5.0f;
    LoadCompletion loadCompletion_;  // static loads answer here instead of the events
    std::function<void(const Reward&)> showReward_;
    bool rewardPaid_ = false;  // main thread
};

}  // namespace yc
