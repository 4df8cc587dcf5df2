#pragma once
// The count-down overlays in front of full-screen ads, as a scene carries them: a holder object
// (FakeLoadingInterstitial or FakeLoadingReward) with its inactive "FakeLoadingCanvas" child,
// which carries the overlay behaviour and its screen: the game dimmed behind, a card with the
// message, a ring that empties with the seconds and a spinner.

namespace yc {

class FakeLoadingInterstitial;
class FakeLoadingReward;
class Scene;

class AdOverlays {
public:
    static FakeLoadingInterstitial& BuildInterstitial(Scene& scene);
    static FakeLoadingReward& BuildReward(Scene& scene);
    // Above every game canvas, below the ad layer's loading background and ads.
    static constexpr int kSortingOrder = 28000;
};

}  // namespace yc
