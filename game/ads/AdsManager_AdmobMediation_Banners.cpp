/*
 * Shows, preloads, hides and recycles banner views, keeping one BannerSlot per BannerType in
 * banners_. ShowBanner first hides the other kinds, then either starts a load or goes on to
 * ShowBannerKind, which reuses the slot's view or creates one. The view's callbacks come back
 * through HandOffTo and update the slot on the main thread. isShow records that a banner is
 * wanted, not that it is visible: a lost focus or a loading background hides the view but leaves
 * isShow set, and OnApplicationFocus or AfterLoadingBGBannerToShow reads it to bring the banner
 * back.
 */
#include <array>

#include "engine/platform/Network.h"
#include "engine/platform/Screen.h"
#include "engine/sdk/BannerView.h"
#include "engine/ui/GUI.h"
#include "game/ads/AdFormats.h"
#include "game/ads/AdsManager_AdmobMediation.h"
#include "game/ads/AdsManager_AdmobMediation_HandOff.h"

namespace yc {

using namespace admob;

// Banners: one view per kind, at most one kind on screen, the banner background drawn behind it,
// and the banners put back after a full-screen ad or a lost focus.

namespace {

// Every kind, in the order the manager hides and brings banners back.
constexpr auto kBannerOrder = [] {
    // Relies on the BannerType values running from 0 to kBannerTypeCount - 1, the same numbers
    // that index banners_.
    std::array<BannerType, kBannerTypeCount> order{};
    for (int i = 0; i < kBannerTypeCount; ++i) order[i] = static_cast<BannerType>(i);
    return order;
}();

}  // namespace

void Manager::ShowBanner(BannerType banner, AdPosition pos) {
    for (BannerType other : kBannerOrder)
        if (other != banner && banners_[static_cast<int>(other)].isShow) HideBannerKind(other, false);
    BannerSlot& slot = banners_[static_cast<int>(banner)];
    if (KindOf(banner).loadsBeforeShow && !slot.isLoaded) {
        LoadBanner(banner, true);
        return;
    }
    // Center stands for no particular place here: a banner last shown at Top comes back at Top
    // when asked for with Center.
    ShowBannerKind(banner, pos == AdPosition::Center ? slot.lastPosition : pos);
}

// The per-kind calls go straight to ShowBannerKind: they neither hide the other kinds nor load
// ahead as ShowBanner does.
void Manager::ShowSmallBanner(AdPosition pos) { ShowBannerKind(BannerType::SmallBannerType, pos); }
void Manager::ShowSmallBannerGamePlay(AdPosition pos) { ShowBannerKind(BannerType::SmallBannerGamePlayType, pos); }
void Manager::ShowLargeBanner(AdPosition pos) { ShowBannerKind(BannerType::LargeBannerType, pos); }
void Manager::ShowAdaptiveBanner(AdPosition pos) { ShowBannerKind(BannerType::AdaptiveBannerType, pos); }
void Manager::ShowSmartBanner(AdPosition pos) { ShowBannerKind(BannerType::SmartBannerType, pos); }
void Manager::HideSmallBanner(bool isFromFocus) { HideBannerKind(BannerType::SmallBannerType, isFromFocus); }
void Manager::HideSmallBannerGamePlay(bool isFromFocus) {
    HideBannerKind(BannerType::SmallBannerGamePlayType, isFromFocus);
}
void Manager::HideLargeBanner(bool isFromFocus) { HideBannerKind(BannerType::LargeBannerType, isFromFocus); }
void Manager::HideAdaptiveBanner(bool isFromFocus) { HideBannerKind(BannerType::AdaptiveBannerType, isFromFocus); }
void Manager::HideSmartBanner(bool isFromFocus) { HideBannerKind(BannerType::SmartBannerType, isFromFocus); }

void Manager::ShowBannerKind(BannerType type, AdPosition pos) {
    const BannerKind& kind = KindOf(type);
    if (RemoveAdsOn() || !Network::IsReachable() || !CheckInitialization(false) || !Switched(kind.available)) return;
    BannerSlot& slot = banners_[static_cast<int>(type)];
    const char* line = kind.lines.show;
    if (slot.view) {
        slot.view->SetPosition(pos);
        slot.view->Show();
    } else {
        std::string& id = this->*kind.id;
        // Memory and id are checked just for a new view; one that exists is moved and shown again
        // without another request.
        if (IsLowMemory(this->*kind.memoryGate) || !IsValidID(id, kind.label)) return;
        slot.view = BannerView::Create(id, kind.size(), pos);
        // Subscribed before LoadAd so that no answer can arrive without a handler.
        SubscribeBanner(type, *slot.view, true);
        slot.view->LoadAd(AdRequest{});
        line = kind.lines.create;
    }
    slot.MarkShown(pos, isBannerDestroyAndReload);
    ShowBannerBG(*slot.view, pos, kind.size());
    ShowDebugLog(line + std::string(AdPositionName(pos)));
}

void Manager::LoadBanner(BannerType banner, bool isShowAfterLoad) {
    if (RemoveAdsOn() || !Network::IsReachable() || !CheckInitialization(false)) return;
    const BannerKind& kind = KindOf(banner);
    BannerSlot& slot = banners_[static_cast<int>(banner)];
    // A slot that has a view is left alone, whether that view is loaded or still waiting, so
    // repeated calls do not stack up requests.
    if (!Switched(kind.available) || slot.view) return;
    slot.view = BannerView::Create(this->*kind.id, kind.size(), slot.lastPosition);
    SubscribeBanner(banner, *slot.view, false);
    slot.view->LoadAd(AdRequest{});
    if (isShowAfterLoad) {
        // Marked as shown before the answer arrives, so hiding, focus and full-screen ads already
        // treat this banner as being on screen.
        slot.isShow = true;
        ShowBannerBG(*slot.view, slot.lastPosition, kind.size());
    } else {
        slot.view->Hide();  // a preload that stays off the screen
    }
}

void Manager::SubscribeBanner(BannerType type, BannerView& view, bool madeByShow) {
    const Ref<Manager> self = this;
    // Weak, because the view stores these callbacks and a strong pointer would make it keep itself
    // alive. shared_from_this() needs the view to be owned by a shared_ptr already, which is why
    // the callers fill the slot first.
    const std::weak_ptr<BannerView> weak = std::static_pointer_cast<BannerView>(view.shared_from_this());
    const BannerKind& kind = KindOf(type);
    view.OnBannerAdLoadFailed =
        [self, weak, type, madeByShow,
         line = std::string(madeByShow ? kind.lines.shownFailed : kind.lines.preloadFailed)](const AdError&) {
            HandOffTo(self, [weak, type, madeByShow, line](Manager& m) {
                BannerSlot& slot = m.banners_[static_cast<int>(type)];
                const auto failed = weak.lock();
                if (!failed || slot.view != failed) return;  // a view already replaced or destroyed
                slot.DropView();
                if (madeByShow && isBannerDestroyAndReload) slot.isAtleastOneImpression = false;
                m.ShowDebugLog(line);
            });
        };
    view.OnBannerAdLoaded = [self, weak, type, madeByShow,
                             line = std::string(madeByShow ? kind.lines.shownLoaded : kind.lines.preloadLoaded)] {
        HandOffTo(self, [weak, type, madeByShow, line](Manager& m) {
            BannerSlot& slot = m.banners_[static_cast<int>(type)];
            if (slot.view != weak.lock()) return;
            slot.isLoaded = true;
            if (madeByShow && isBannerDestroyAndReload) slot.isAtleastOneImpression = false;
            m.ShowDebugLog(line);
            if (isBannerDestroyAndReload)
                m.ActionsPerformWithDelay([&m, type] { m.DestroyBannerAndReload(type); }, bannerAutoDestroyTime);
        });
    };
}

void Manager::HideBannerKind(BannerType type, bool isFromFocus) {
    BannerSlot& slot = banners_[static_cast<int>(type)];
    if (slot.view) slot.view->Hide();
    // A hide for focus or for a full-screen ad keeps isShow, which is what lets the banner be
    // restored; a plain hide clears it and the banner stays away.
    if (!isFromFocus) slot.isShow = false;
    HideBannerBG(KindOf(type).size());
    ShowDebugLog(KindOf(type).lines.hide);
}

void Manager::HideBanners() {
    for (BannerType type : kBannerOrder)
        if (banners_[static_cast<int>(type)].isShow) HideBannerKind(type, false);
}

bool Manager::IsBannerLoaded(BannerType banner, bool isShowAfterLoad) {
    // The answer is the state before this call: a kind not yet loaded returns false even if its
    // load is started on the next line.
    const bool loaded = banners_[static_cast<int>(banner)].isLoaded;
    if (!loaded) LoadBanner(banner, isShowAfterLoad);
    return loaded;
}

void Manager::DestroyBannerAndReload(BannerType bannerType) {
    BannerSlot& slot = banners_[static_cast<int>(bannerType)];
    // A banner hidden for focus still counts as shown here, since its isShow stays set, so its
    // view is not replaced.
    if (slot.isShow || !slot.isAtleastOneImpression) return;
    slot.DropView();
    LoadBanner(bannerType, false);
}

void Manager::ShowBannerBG(const BannerView& view, AdPosition pos, const AdSize& adSize) {
    if (!isBannerBGEnable) return;
    if (!bannersBGTexture_) {
        auto texture = std::make_shared<Sprite>();
        texture->name = "bannersBGTexture";
        texture->pixelSize = {2, 2};
        texture->pixels.assign(4, Color::Black());
        bannersBGTexture_ = std::move(texture);
    }
    const float h = view.GetHeightInPixels(), w = view.GetWidthInPixels();
    // Remembered so that HideBannerBG can tell whose background is up. It compares sizes, so two
    // kinds of equal size count as the same.
    bannerBGAdSize = adSize;
    const int W = Screen::width(), H = Screen::height();
    const float halfW = static_cast<float>(W / 2);
    const bool dense = Screen::dpi() > 300;
    const float p = dense ? 30 : 20, q = dense ? 20 : 15, r = dense ? 15 : 10;
    Rect& rc = bannerBGRectPosition;
    switch (pos) {
        case AdPosition::Top:
            // Example with W 1080, dpi 400, w 960 and h 150: p is 30 and q is 20, so x = 540 - 480
            // - 15 = 45 and the rectangle is 990 by 170, leaving 45 pixels on either side.
            rc = {halfW - w * 0.5f - p * 0.5f, 0, w + p, h + q};
            issmallbannershow = true;
            islargebannershow = false;
            break;
        case AdPosition::Bottom:
            rc = {halfW - w * 0.5f - 15, H - h - 15, w + 30, h + 15};
            break;
        case AdPosition::TopLeft:
            rc = {0, 0, w + 30, h + 15};
            break;
        case AdPosition::TopRight:
            rc = {W - w - 30, 0, w + 30, h + 15};
            break;
        case AdPosition::BottomLeft:
            rc = {0, H - h - 20, w + r, h + 20};
            issmallbannershow = false;
            islargebannershow = true;
            break;
        case AdPosition::BottomRight:
            rc = {W - w - 30, H - h - 15, w + 30, h + 15};
            break;
        // Has no rectangle of its own: the last one, with its label flags, is drawn again.
        case AdPosition::Center:
            break;
    }
    isShowBannerBG = true;
}

void Manager::HideBannerBG(const AdSize& adSize) {
    if (isBannerBGEnable && adSize == bannerBGAdSize) isShowBannerBG = false;
}

void Manager::OnGUI() {
    if (!isShowBannerBG || !bannersBGTexture_) return;
    const Rect& rc = bannerBGRectPosition;
    GUI::DrawTexture(rc, bannersBGTexture_);
    if (issmallbannershow)
        GUI::Label({rc.x + 250, rc.yMax() - 18, 130, 20}, "ADVERTISEMENT");
    else if (islargebannershow)
        GUI::Label({rc.x + 200, rc.y, 150, 30}, "ADVERTISEMENT");
}

void Manager::OnApplicationFocus(bool focused) {
    if (!focused) {
        for (BannerType type : kBannerOrder)
            if (banners_[static_cast<int>(type)].isShow) HideBannerKind(type, true);
        return;
    }
    if (afterLoadingBannerShowAction) return;  // a full-screen ad or an overlay owns the screen
    // ShowBanner hides the other kinds, so the loop stops at the first one wanted.
    for (BannerType type : kBannerOrder)
        if (banners_[static_cast<int>(type)].isShow)
            return ShowBanner(type, banners_[static_cast<int>(type)].lastPosition);
}

void Manager::SaveLastBannerState() {
    bool anyShown = false;
    for (const BannerSlot& slot : banners_) anyShown = anyShown || slot.isShow;
    // With no banner wanted, no restore action is stored here.
    if (!anyShown) return;
    afterLoadingBannerShowAction = [this](BannerType type, AdPosition pos) { ShowBanner(type, pos); };
    // Hidden as for a lost focus, so isShow and lastPosition survive for
    // AfterLoadingBGBannerToShow.
    for (BannerType type : kBannerOrder)
        if (banners_[static_cast<int>(type)].isShow) HideBannerKind(type, true);
}

void Manager::AfterLoadingBGBannerToShow() {
    auto action = std::move(afterLoadingBannerShowAction);
    // A moved-from std::function may still hold a target, so it is emptied outright;
    // OnApplicationFocus takes a non-empty one to mean that the banners must wait.
    afterLoadingBannerShowAction = nullptr;
    for (BannerType type : kBannerOrder) {
        const BannerSlot& slot = banners_[static_cast<int>(type)];
        if (!slot.isShow) continue;
        if (action) action(type, slot.lastPosition);
        return;
    }
}

// A second pause (the window minimised under an ad, or one network's ad over the other's) is one

}  // namespace yc
