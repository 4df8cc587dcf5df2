/*
 * Carries a full-screen ad from request to closing, with the state deciding which calls still have
 * an effect. LoadAd posts the answer to the ad worker; Show checks the loaded ad, hands it to the
 * house ad layer and posts the opening events; RewardEarned and PresentationEnded finish the
 * presentation. Callbacks are run from worker tasks, and each task holds a shared_ptr to the ad,
 * so objects must be owned by one, as Create arranges.
 */
#include "engine/sdk/FullScreenAd.h"

#include "engine/sdk/AdWorker.h"
#include "engine/sdk/HouseAdLayer.h"
#include "engine/sdk/InterstitialCap.h"
#include "engine/sdk/MobileAds.h"

namespace yc {

// The length is read once here; a later change of the settings does not reach an existing ad.
FullScreenAd::FullScreenAd(AdFormat format, std::string adUnitId)
    : AdObject(format, std::move(adUnitId)), lengthSeconds_(MobileAds::settings()[format].lengthSeconds) {}

std::shared_ptr<FullScreenAd> FullScreenAd::Create(AdFormat format, std::string adUnitId) {
    std::shared_ptr<FullScreenAd> ad(new FullScreenAd(format, std::move(adUnitId)));
    ad->Register();
    return ad;
}

void FullScreenAd::Load(AdFormat format, std::string adUnitId, const AdRequest& request, LoadCompletion completion) {
    std::shared_ptr<FullScreenAd> ad = Create(format, std::move(adUnitId));
    // Must be set before LoadAd, since the answer may run on the worker before LoadAd returns.
    ad->loadCompletion_ = std::move(completion);
    ad->LoadAd(request);
}

void FullScreenAd::LoadAd(const AdRequest&) {
    if (state() != State::Idle) return;  // one load per object, as the network allows
    SetState(State::Loading);
    const AdFormatSettings settings = MobileAds::settings()[format()];
    // The task holds the ad until it is answered: a statically loaded ad has no other owner yet.
    auto self = std::static_pointer_cast<FullScreenAd>(shared_from_this());
    // The fill rate is copied at request time, so changing the settings during the latency does
    // not alter this answer.
    AdWorker::Get().Post(settings.latencySeconds, [self, fill = settings.fill] {
        if (self->destroyed()) return;
        const bool wellFormed = IsWellFormedUnit(self->adUnitId());
        // A capped request is answered as a no-fill, as the network's console caps the app.
        const bool capped = wellFormed && self->format() == AdFormat::Interstitial && InterstitialCap::Capped();
        // Draw gives [0, 1), so a fill of 1 always serves and 0 never does; at 0.8 a draw of 0.79
        // loads and 0.8 does not. A malformed or capped request takes no draw.
        if (!wellFormed || capped || AdWorker::Get().Draw() >= fill) {
            // Repeats the state check at the moment of change, so an ad destroyed since the test
            // above gets no answer.
            if (!self->Transition(State::Loading, State::FailedToLoad)) return;
            const AdError error = !wellFormed ? AdError{1, "Invalid ad unit id."}
                                  : capped    ? AdError{3, InterstitialCap::kMessage}
                                              : AdError{3, "No fill."};
            if (self->loadCompletion_) {
                // Moved out so that the completion and its captures are released after this one
                // call. It replaces the event, and the error it points to lives only until it
                // returns.
                auto completion = std::move(self->loadCompletion_);
                completion(nullptr, &error);
            } else if (self->OnAdFailedToLoad) {
                self->OnAdFailedToLoad(error);
            }
            return;
        }
        if (!self->Transition(State::Loading, State::Loaded)) return;
        if (self->loadCompletion_) {
            auto completion = std::move(self->loadCompletion_);
            completion(self, nullptr);
        } else if (self->OnAdLoaded) {
            self->OnAdLoaded();
        }
    });
}

void FullScreenAd::Show(std::function<void(const Reward&)> onReward) {
    if (state() != State::Loaded) return FailToShow({4, "The ad is not ready to be shown."});
    if (AdWorker::Get().Draw() < MobileAds::settings()[format()].failShow) {
        // This failure uses the ad up. The refusals below leave it Loaded, so Show may be tried
        // again later.
        SetState(State::FailedToShow);
        return FailToShow({5, "The ad failed to present."});
    }
    if (!HouseAdLayer::Get().CanPresent()) return FailToShow({6, "Another full-screen ad is on screen."});
    // An ad loaded before another interstitial went up still counts against the cap.
    const bool interstitial = format() == AdFormat::Interstitial;
    if (interstitial && InterstitialCap::Capped()) return FailToShow({3, InterstitialCap::kMessage});
    if (!Transition(State::Loaded, State::Showing)) return;
    // Counted only once the ad has really moved to Showing, so refused attempts do not use up the
    // cap.
    if (interstitial) InterstitialCap::RecordShown();
    showReward_ = std::move(onReward);
    rewardPaid_ = false;
    auto self = std::static_pointer_cast<FullScreenAd>(shared_from_this());
    HouseAdLayer::Get().Present(self);
    // One task raises all three, which fixes their order.
    AdWorker::Get().Post(0.0f, [self] {
        if (self->OnAdOpening) self->OnAdOpening();
        if (self->OnAdImpressionRecorded) self->OnAdImpressionRecorded();
        if (self->OnAdPaid) self->OnAdPaid(1000);
    });
}

// Only reports the error; any change of state is left to the caller.
void FullScreenAd::FailToShow(AdError error) {
    auto self = std::static_pointer_cast<FullScreenAd>(shared_from_this());
    AdWorker::Get().Post(0.0f, [self, error = std::move(error)] {
        if (self->OnAdFailedToShow) self->OnAdFailedToShow(error);
    });
}

void FullScreenAd::RewardEarned() {
    const bool pays = format() == AdFormat::Rewarded || format() == AdFormat::RewardedInterstitial;
    // Pays at most once per showing, so the call from PresentationEnded does nothing if the reward
    // was already earned.
    if (!pays || rewardPaid_ || state() != State::Showing) return;
    rewardPaid_ = true;
    auto self = std::static_pointer_cast<FullScreenAd>(shared_from_this());
    AdWorker::Get().Post(0.0f, [self, onReward = std::move(showReward_)] {
        const Reward reward;
        if (self->OnUserEarnedReward) self->OnUserEarnedReward(reward);
        if (onReward) onReward(reward);
    });
}

void FullScreenAd::PresentationEnded(bool watchedToEnd) {
    // Has to come before the change to Closed, because RewardEarned pays only while Showing. It
    // also posts the reward ahead of OnAdClosed.
    if (watchedToEnd) RewardEarned();
    if (!Transition(State::Showing, State::Closed)) return;
    auto self = std::static_pointer_cast<FullScreenAd>(shared_from_this());
    AdWorker::Get().Post(0.0f, [self] {
        if (self->OnAdClosed) self->OnAdClosed();
    });
}

// A load still waiting for its answer finds this state and ends without a callback.
void FullScreenAd::Destroy() { SetState(State::Destroyed); }

}  // namespace yc
