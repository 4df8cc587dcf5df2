/*
 * Carries a banner's load through the ad worker and holds what the drawing layer needs:
 * visibility, position and creative. Create registers the view and hands it to HouseAdLayer, which
 * later compares version numbers to find out what to redraw. The setters therefore store their
 * value first and call Touch after it. Loading and visibility are independent, so a view may be
 * hidden while its ad loads.
 */
#include "engine/sdk/BannerView.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/sdk/AdWorker.h"
#include "engine/sdk/HouseAdLayer.h"
#include "engine/sdk/MobileAds.h"

namespace yc {
namespace {

// One dp is a pixel at 160 dpi, so 320 dpi gives 2. The floor of 1 also covers a screen that
// reports a low or zero dpi.
float PixelsPerDp() { return std::max(1.0f, Screen::dpi() / 160.0f); }

}  // namespace

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : AdObject(AdFormat::Banner, std::move(adUnitId)), size_(size), position_(position) {}

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
    std::shared_ptr<BannerView> view(new BannerView(std::move(adUnitId), size, position));
    view->Register();
    HouseAdLayer::Get().AddBanner(view);
    return view;
}

void BannerView::LoadAd(const AdRequest&) {
    const State now = state();
    if (now == State::Loading || now == State::Destroyed) return;
    SetState(State::Loading);
    const AdFormatSettings format = MobileAds::settings()[AdFormat::Banner];
    // The pending load does not keep the view alive; if its owner drops it first, the task finds
    // nothing and ends.
    std::weak_ptr<BannerView> weak = std::static_pointer_cast<BannerView>(shared_from_this());
    AdWorker::Get().Post(format.latencySeconds, [weak, fill = format.fill] {
        auto self = weak.lock();
        if (!self || self->destroyed()) return;
        // A malformed unit fails without using up a draw. With a fill of 0.9, a draw of 0.95 fails
        // and one of 0.5 loads.
        if (!IsWellFormedUnit(self->adUnitId()) || AdWorker::Get().Draw() >= fill) {
            if (!self->Transition(State::Loading, State::FailedToLoad)) return;
            const AdError error =
                IsWellFormedUnit(self->adUnitId()) ? AdError{3, "No fill."} : AdError{1, "Invalid ad unit id."};
            if (self->OnBannerAdLoadFailed) self->OnBannerAdLoadFailed(error);
            return;
        }
        // Chosen before the state turns Loaded, since the layer takes the strip's colours and text
        // from it once it sees that state.
        self->creative_.store(static_cast<int>(AdWorker::Get().Draw() * HouseAdLayer::kCreativeCount),
                              std::memory_order_release);
        if (!self->Transition(State::Loading, State::Loaded)) return;
        if (self->OnBannerAdLoaded) self->OnBannerAdLoaded();
        if (self->isVisible() && self->OnAdImpressionRecorded) self->OnAdImpressionRecorded();
    });
}

void BannerView::Show() {
    if (destroyed()) return;
    visible_.store(true, std::memory_order_release);
    Touch();
}

void BannerView::Hide() {
    if (destroyed()) return;
    visible_.store(false, std::memory_order_release);
    Touch();
}

void BannerView::SetPosition(AdPosition position) {
    if (destroyed()) return;
    position_.store(position, std::memory_order_release);
    Touch();
}

void BannerView::Destroy() {
    visible_.store(false, std::memory_order_release);
    SetState(State::Destroyed);
}

float BannerView::GetWidthInPixels() const {
    if (size_.kind != AdSize::Kind::Fixed) return static_cast<float>(Screen::width());
    return size_.widthDp * PixelsPerDp();
}

float BannerView::GetHeightInPixels() const {
    const float perDp = PixelsPerDp();
    if (size_.kind == AdSize::Kind::Smart) {
        // The tiers go by screen height in dp: 1920 pixels at 320 dpi are 960 dp, which picks 90
        // dp, or 180 pixels.
        const float heightDp = Screen::height() / perDp;
        return (heightDp <= 400 ? 32.0f : heightDp <= 720 ? 50.0f : 90.0f) * perDp;
    }
    if (size_.kind == AdSize::Kind::AnchoredAdaptive) {
        const int widthDp = static_cast<int>(Screen::width() / perDp);
        return AdSize::AnchoredAdaptive(widthDp).heightDp * perDp;
    }
    return size_.heightDp * perDp;
}

}  // namespace yc
