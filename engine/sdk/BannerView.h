#pragma once
// A banner of the network stand-in: a strip with a picture and a line of text, drawn by the
// engine over the game at one of the seven positions. A view is on screen from its creation
// until it is hidden, and shows its ad as soon as the ad loads; an empty view draws nothing.
#include <atomic>
#include <functional>

#include "engine/sdk/AdObject.h"

namespace yc {

class BannerView final : public AdObject {
public:
    // Main thread. The view is listed for drawing at once.
    static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);

    // Raised on the network's thread.
    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;
    std::function<void()> OnAdImpressionRecorded;

    // Asks for an ad; the answer comes after the banner latency. A view that is loading or
    // destroyed ignores the call.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void SetPosition(AdPosition position);
    // Takes the view off the screen for good; later calls do nothing and no event follows.
    void Destroy();

    bool isVisible() const { return visible_.load(std::memory_order_acquire); }
    AdPosition position() const { return position_.load(std::memory_order_acquire); }
    const AdSize& size() const { return size_; }
    // The size on the current screen, in pixels (density applied, full-width kinds resolved).
    float GetWidthInPixels() const;
    float GetHeightInPixels() const;
    // The house ad it shows once loaded (one of the game's match types or the shop).
    int creative() const { return creative_.load(std::memory_order_acquire); }

private:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    AdSize size_;
    std::atomic<AdPosition> position_;
    std::atomic<bool> visible_{true};
    std::atomic<int> creative_{0};
};

}  // namespace yc
