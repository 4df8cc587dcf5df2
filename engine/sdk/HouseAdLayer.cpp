/*
 * Turns ad objects into UI: banner strips that follow their BannerView, and one full-screen ad at
 * a time that is counted down and closed. Get builds the layer, its two canvases and a parking
 * object on first use and keeps the layer in gLayer. Update then polls the screen size, the
 * banners, the count-down and the inspector. Changes of what is shown are followed by
 * RefreshCanvas, which switches the canvases on and off. A presented ad ends through
 * EndPresentation, whether by a click, by its length running out headless, or because the ad or
 * the layer is destroyed.
 */
#include "engine/sdk/HouseAdLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/sdk/AdWorker.h"
#include "engine/sdk/AppStateEventNotifier.h"
#include "engine/sdk/BannerView.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/FullScreenAdInput.h"
#include "engine/sdk/MainThreadExecutor.h"
#include "engine/sdk/MobileAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace yc {
namespace {

// Yields null once the layer has gone down with its scene, and the next Get then builds a fresh
// one.
Ref<HouseAdLayer> gLayer;

// `strip` fills a banner's background; `picture` colours the small block on the banner and the
// picture on the full-screen cover, whose own background is a fixed dark colour.
struct Creative {
    const char* line;
    Color strip;
    Color picture;
};
// Our own house ads: the match types and the shop.
constexpr Creative kCreatives[HouseAdLayer::kCreativeCount] = {
    {"Time Attack: every hit buys you time!", {0.13f, 0.27f, 0.45f, 1}, {1.0f, 0.84f, 0.2f, 1}},
    {"Distance: how far back can you still hit gold?", {0.2f, 0.36f, 0.18f, 1}, {0.9f, 0.25f, 0.2f, 1}},
    {"Two players, one bow: who is the better archer?", {0.42f, 0.18f, 0.3f, 1}, {0.3f, 0.6f, 0.95f, 1}},
    {"25 levels of moving targets are waiting", {0.3f, 0.22f, 0.12f, 1}, {0.95f, 0.95f, 0.95f, 1}},
    {"New bows and arrows in the shop", {0.15f, 0.15f, 0.18f, 1}, {0.86f, 0.62f, 0.22f, 1}},
};

// The child is made in the parent's scene, so whatever hangs below the persistent canvases
// survives scene loads with them.
GameObject& UiChild(GameObject& parent, const char* name) {
    GameObject& child = parent.scene().CreateGameObject(name);
    child.transform().SetParent(&parent.transform(), false);
    child.AddComponent<RectTransform>();
    return child;
}

// Places a rectangle given in screen pixels (origin top left) on the layer's pixel canvas.
void PlacePixels(RectTransform& rt, const Rect& px) {
    rt.SetAnchors({0, 0}, {0, 0});
    rt.pivot = {0, 0};
    // The canvas counts y upwards from the bottom left, so the rectangle is flipped: on a screen
    // 1080 high, a strip 50 high at y = 0 lands at 1030, and one at y = 1030 lands at 0. The
    // result depends on the screen height of the moment, so strips have to be placed again after a
    // resize.
    rt.anchoredPosition = {px.x, static_cast<float>(Screen::height()) - px.y - px.height};
    rt.sizeDelta = {px.width, px.height};
}

// With no size or offset of its own the rectangle is exactly the span between its anchors, so it
// follows its parent's size and needs no placing again after a resize.
void PlaceFraction(RectTransform& rt, Vector2 anchorMin, Vector2 anchorMax) {
    rt.SetAnchors(anchorMin, anchorMax);
    rt.sizeDelta = {0, 0};
    rt.anchoredPosition = {0, 0};
}

Text& AddText(GameObject& object, int fontSize, TextAnchor alignment) {
    Text& text = object.AddComponent<Text>();
    text.fontSize = fontSize;
    text.alignment = alignment;
    text.color = Color::White();
    // Labels lie on top of buttons and banners; as a raycast target the text would take the press
    // meant for the object under it.
    text.raycastTarget = false;
    return text;
}

// A child that fills the fraction [min, max] of its parent.
GameObject& FractionChild(GameObject& parent, const char* name, Vector2 min, Vector2 max) {
    GameObject& child = UiChild(parent, name);
    PlaceFraction(*child.GetComponent<RectTransform>(), min, max);
    return child;
}

Text& LabelChild(GameObject& parent, const char* name, Vector2 min, Vector2 max, int fontSize, TextAnchor alignment,
                 Color color = Color::White()) {
    Text& text = AddText(FractionChild(parent, name, min, max), fontSize, alignment);
    text.color = color;
    return text;
}

// An "X" button that calls `onClick` on the layer, if the layer is still there.
Button& CloseButton(GameObject& parent, Vector2 min, Vector2 max, Color color, void (HouseAdLayer::*onClick)()) {
    GameObject& close = FractionChild(parent, "Close", min, max);
    Image& image = close.AddComponent<Image>();
    image.color = color;
    Button& button = close.AddComponent<Button>();
    button.targetGraphic = &image;
    button.onClick.AddListener([onClick] {
        if (HouseAdLayer* layer = HouseAdLayer::Existing()) (layer->*onClick)();
    });
    LabelChild(close, "Text", {0, 0}, {1, 1}, 26, TextAnchor::MiddleCenter, {0.1f, 0.1f, 0.1f, 1}).text = "X";
    return button;
}

// A canvas that survives scene loads, one unit a pixel (kept so as the screen changes size).
Canvas& PixelCanvas(const char* name, int sortingOrder) {
    GameObject& object = World::Get().persistentScene().CreateGameObject(name);
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.referenceResolution = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    return canvas;
}

}  // namespace

// The app goes to the background as on a phone while an ad covers it: focus first, then pause,
// on the next frame; it comes back in the opposite order.
void HouseAdLayer::SendAppToBackground(bool background) {
    // The away state is queued for the main thread, while the app-state event below is raised at
    // once and does not wait for it.
    MainThreadExecutor::ExecuteInUpdate(
        [background] { World::Get().SetAway(World::AwayCause::FullScreenAd, background); });
    AppStateEventNotifier::Raise(background ? AppState::Background : AppState::Foreground);
}

// Null while there is no layer. Unlike Get it builds nothing, so code that just asks about ads
// does not create canvases.
HouseAdLayer* HouseAdLayer::Existing() { return gLayer.Get(); }

HouseAdLayer& HouseAdLayer::Get() {
    if (HouseAdLayer* layer = gLayer.Get()) return *layer;
    // Two canvases in pixels: the banners, and above them the full-screen ads and the inspector.
    Canvas& banners = PixelCanvas("HouseAds", kSortingOrder);
    Canvas& cover = PixelCanvas("HouseAdsFullScreen", kSortingOrder + 1);
    // The layer is a component of the banner canvas's own object, which is why visible strips are
    // parented to gameObject().
    HouseAdLayer& layer = banners.gameObject().AddComponent<HouseAdLayer>();
    layer.bannerCanvas_ = &banners;
    layer.coverCanvas_ = &cover;
    // Strips off the screen wait outside the canvas, so its layout pass only walks what is shown.
    GameObject& parking = World::Get().persistentScene().CreateGameObject("HouseAdsParking");
    parking.SetActive(false);
    layer.parking_ = &parking;
    gLayer = &layer;
    FullScreenAdInput::Install();
    return layer;
}

// An index out of range falls back to the nearest creative: -1 gives the first line, 7 the last.
const char* HouseAdLayer::CreativeLine(int creative) {
    return kCreatives[std::clamp(creative, 0, kCreativeCount - 1)].line;
}

Rect HouseAdLayer::BannerRect(float w, float h, AdPosition position) {
    const float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    // Floored to start on a whole pixel: on a screen 1081 wide, a banner 320 wide starts at 380
    // rather than 380.5.
    const float midX = std::floor((W - w) * 0.5f);
    switch (position) {
        case AdPosition::Top:
            return {midX, 0, w, h};
        case AdPosition::Bottom:
            return {midX, H - h, w, h};
        case AdPosition::TopLeft:
            return {0, 0, w, h};
        case AdPosition::TopRight:
            return {W - w, 0, w, h};
        case AdPosition::BottomLeft:
            return {0, H - h, w, h};
        case AdPosition::BottomRight:
            return {W - w, H - h, w, h};
        case AdPosition::Center:
            return {midX, std::floor((H - h) * 0.5f), w, h};
    }
    // A value that matches none of the positions is placed like Bottom.
    return {midX, H - h, w, h};
}

// ---- banners -----------------------------------------------------------------

void HouseAdLayer::AddBanner(std::shared_ptr<BannerView> view) {
    BannerEntry entry;
    // The entry holds the view weakly, so the layer does not keep a banner alive; SyncBanners
    // removes the strip once the view is gone.
    entry.view = view;
    MakeBannerStrip(entry);
    SyncBanner(entry, *view);
    banners_.push_back(std::move(entry));
    RefreshCanvas();
}

void HouseAdLayer::MakeBannerStrip(BannerEntry& entry) {
    // A new strip starts in the parking object, and the SyncBanner call that follows moves it to
    // the canvas if the banner is loaded and visible.
    GameObject& strip = UiChild(parking_ ? *parking_.Get() : gameObject(), "Banner");
    strip.AddComponent<Image>().raycastTarget = true;  // a press on the banner is the ad's, not the game's
    entry.picture = &FractionChild(strip, "Picture", {0.02f, 0.12f}, {0.14f, 0.88f}).AddComponent<Image>();
    entry.picture->raycastTarget = false;
    entry.line = &LabelChild(strip, "Line", {0.17f, 0.0f}, {0.98f, 1.0f}, 14, TextAnchor::MiddleLeft);
    entry.strip = &strip;
}

// Brings one strip into line with its view: active or not, where it hangs, its rectangle, colours
// and text. It can be repeated without harm, since each value is set outright.
void HouseAdLayer::SyncBanner(BannerEntry& entry, const BannerView& view) {
    GameObject* strip = entry.strip.Get();
    if (!strip) return;
    // Noted before the early return for hidden banners, so a hidden banner is also left alone
    // until its version changes again.
    entry.seenVersion = view.version();
    const bool onScreen = view.isVisible() && view.state() == AdObject::State::Loaded;
    strip->SetActive(onScreen);
    // A strip moves only when its home has changed. If the parking object is gone, a hidden strip
    // stays under its present parent, switched off.
    if (GameObject* home = onScreen ? &gameObject() : parking_.Get();
        home && strip->transform().parent() != &home->transform())
        strip->transform().SetParent(&home->transform(), false);
    if (!onScreen) return;
    const Rect px = BannerRect(view.GetWidthInPixels(), view.GetHeightInPixels(), view.position());
    PlacePixels(*strip->GetComponent<RectTransform>(), px);
    const Creative& creative = kCreatives[std::clamp(view.creative(), 0, kCreativeCount - 1)];
    strip->GetComponent<Image>()->color = creative.strip;
    if (Image* picture = entry.picture.Get()) picture->color = creative.picture;
    if (Text* line = entry.line.Get()) {
        line->text = creative.line;
        // About a quarter of the strip's height, within 10 to 28: a height of 50 gives 13, 90
        // gives 23, 32 would give 8 and is raised to 10, 120 would give 31 and is cut to 28.
        line->fontSize = std::clamp(static_cast<int>(px.height * 0.26f), 10, 28);
    }
}

void HouseAdLayer::SyncBanners(bool screenChanged) {
    // The index advances only past entries that stay; after an erase the next entry has moved into
    // the same place.
    for (std::size_t i = 0; i < banners_.size();) {
        BannerEntry& entry = banners_[i];
        std::shared_ptr<BannerView> view = entry.view.lock();
        if (!view || view->destroyed()) {
            if (GameObject* strip = entry.strip.Get()) Destroy(*strip);
            banners_.erase(banners_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A resize syncs all the strips, because their rectangles are computed from the screen
        // size even when the views have not changed.
        if (screenChanged || view->version() != entry.seenVersion) SyncBanner(entry, *view);
        ++i;
    }
}

// Counts the strips' own active flags, which SyncBanner sets, so a view that has changed since the
// last sync is still counted by its former state.
int HouseAdLayer::visibleBannerCount() const {
    int n = 0;
    for (const BannerEntry& e : banners_)
        if (const GameObject* strip = e.strip.Get()) n += strip->activeSelf() ? 1 : 0;
    return n;
}

// ---- full-screen ads ---------------------------------------------------------

void HouseAdLayer::MakeCover() {
    // Built at the first Present and reused for later ads; Present and EndPresentation switch it
    // on and off.
    GameObject& cover = FractionChild(coverCanvas_->gameObject(), "FullScreenAd", {0, 0}, {1, 1});
    cover.AddComponent<Image>().color = {0.05f, 0.06f, 0.08f, 1.0f};  // catches every press behind it
    coverPicture_ = &FractionChild(cover, "Picture", {0.4f, 0.45f}, {0.6f, 0.8f}).AddComponent<Image>();
    coverPicture_->raycastTarget = false;
    Text& title = LabelChild(cover, "Title", {0.05f, 0.25f}, {0.95f, 0.42f}, 34, TextAnchor::MiddleCenter);
    // One unit a pixel: on a small window the line shrinks to stay whole rather than being cut.
    title.bestFit = true;
    title.resizeTextMinSize = 12;
    title.resizeTextMaxSize = 34;
    coverTitle_ = &title;
    coverCount_ = &LabelChild(cover, "CountDown", {0.05f, 0.9f}, {0.5f, 0.98f}, 20, TextAnchor::MiddleLeft);
    // ClickClose answers whether an ad was up; the button has no use for that.
    closeButton_ =
        &CloseButton(cover, {0.92f, 0.88f}, {0.98f, 0.98f}, {0.85f, 0.85f, 0.85f, 1}, &HouseAdLayer::CloseCover);
    closeButton_->isBackButton = true;  // B and Escape close the ad once it may be closed
    cover_ = &cover;
}

// A second ad is ignored while one is up, and it is not told so; ask CanPresent first.
void HouseAdLayer::Present(std::shared_ptr<FullScreenAd> ad) {
    if (presented_) return;
    if (!cover_) MakeCover();
    presented_ = std::move(ad);
    secondsLeft_ = presented_->lengthSeconds();
    // No real second is -1, so UpdateCover writes the text even if the new ad starts at the number
    // the last one stopped at.
    shownSecond_ = -1;
    const int creative = static_cast<int>(AdWorker::Get().Draw() * kCreativeCount);
    if (Text* title = coverTitle_.Get()) title->text = CreativeLine(creative);
    if (Image* picture = coverPicture_.Get()) picture->color = kCreatives[creative].picture;
    cover_->SetActive(true);
    // Has to come after presented_ is set, since that is what turns the cover canvas on.
    RefreshCanvas();
    UpdateCover();
    FullScreenAdInput::TakeSelection();
    SendAppToBackground(true);
}

void HouseAdLayer::CloseCover() { ClickClose(); }

// Reports the ad as not watched to its end, even when the count-down has reached zero. By then
// Update has already called RewardEarned, so the reward does not depend on how the ad is closed.
// Returns false when no ad is up.
bool HouseAdLayer::ClickClose() {
    if (!presented_) return false;
    EndPresentation(false);
    return true;
}

void HouseAdLayer::EndPresentation(bool watchedToEnd) {
    // Taken out of the member first: RefreshCanvas can then switch the cover canvas off, and
    // CanPresent is already true when the ad hears that it has ended. The local pointer keeps the
    // ad alive until the end of the call.
    std::shared_ptr<FullScreenAd> ad = std::move(presented_);
    presented_.reset();
    if (GameObject* cover = cover_.Get()) cover->SetActive(false);
    RefreshCanvas();
    // A destroyed ad gets no notice, but the app comes back either way, to match the
    // SendAppToBackground(true) of Present.
    if (!ad->destroyed()) ad->PresentationEnded(watchedToEnd);
    SendAppToBackground(false);
}

void HouseAdLayer::UpdateCover() {
    // Rounded up, so 4.2 seconds left reads as 5 and zero appears only when the time is really up.
    // Time below zero counts as zero, which keeps the closing text in place. The text is rewritten
    // only when the whole second changes. Needs presented_ to be set, as it reads the ad's format.
    const int second = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft_)));
    if (second == shownSecond_) return;
    shownSecond_ = second;
    Text* count = coverCount_.Get();
    if (!count) return;
    const bool rewarded =
        presented_->format() == AdFormat::Rewarded || presented_->format() == AdFormat::RewardedInterstitial;
    if (second > 0)
        count->text = (rewarded ? "Reward in " : "Ad closes in ") + std::to_string(second) + " s";
    else
        count->text = rewarded ? "Reward earned - close the ad" : "Close the ad";
}

// ---- the ad inspector --------------------------------------------------------

void HouseAdLayer::MakeInspector() {
    constexpr Color kInk{0.1f, 0.1f, 0.1f, 1};
    GameObject& panel = FractionChild(coverCanvas_->gameObject(), "AdInspector", {0.1f, 0.1f}, {0.9f, 0.9f});
    panel.AddComponent<Image>().color = {0.95f, 0.95f, 0.92f, 0.97f};
    inspectorText_ = &LabelChild(panel, "List", {0.03f, 0.03f}, {0.97f, 0.88f}, 16, TextAnchor::UpperLeft, kInk);
    LabelChild(panel, "Title", {0.03f, 0.9f}, {0.8f, 0.98f}, 22, TextAnchor::MiddleLeft, kInk).text = "Ad inspector";
    CloseButton(panel, {0.9f, 0.9f}, {0.98f, 0.98f}, {0.8f, 0.3f, 0.25f, 1}, &HouseAdLayer::CloseInspector);
    inspector_ = &panel;
}

void HouseAdLayer::OpenInspector(std::function<void(const AdError*)> closed) {
    if (!inspector_) MakeInspector();
    inspectorClosed_ = std::move(closed);
    inspectorOpen_ = true;
    // Nothing left to wait for, so the next Update fills in the list at once instead of half a
    // second later.
    inspectorRefresh_ = 0;
    inspector_->SetActive(true);
    RefreshCanvas();
}

void HouseAdLayer::CloseInspector() {
    // A second close stops here, so the callback is not posted twice.
    if (!inspectorOpen_) return;
    inspectorOpen_ = false;
    SetActive(inspector_, false);
    RefreshCanvas();
    // The callback runs on the ad worker, not inside the button's click, and gets null for "no
    // error".
    if (auto closed = std::move(inspectorClosed_)) AdWorker::Get().Post(0.0f, [closed] { closed(nullptr); });
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
    inspectorClosed_ = nullptr;
}

// ---- the frame -----------------------------------------------------------------

void HouseAdLayer::RefreshCanvas() {
    // An idle layer keeps its canvases off, so a frame without ads on screen lays out and draws
    // nothing of them.
    auto enable = [](const Ref<Canvas>& ref, bool on) {
        if (Canvas* c = ref.Get(); c && c->enabled() != on) c->SetEnabled(on);
    };
    enable(bannerCanvas_, visibleBannerCount() > 0);
    // The ad and the inspector share this canvas, so it stays on until both are gone.
    enable(coverCanvas_, presented_ || inspectorOpen_);
}

void HouseAdLayer::Update() {
    // The stored size starts at 0 x 0, so the first Update of a new layer counts as a change and
    // sets everything up for the real screen.
    const bool screenChanged = Screen::width() != screenW_ || Screen::height() != screenH_;
    if (screenChanged) {
        screenW_ = Screen::width();
        screenH_ = Screen::height();
        for (const Ref<Canvas>& ref : {bannerCanvas_, coverCanvas_})
            if (Canvas* c = ref.Get())
                c->referenceResolution = {static_cast<float>(screenW_), static_cast<float>(screenH_)};
    }
    SyncBanners(screenChanged);

    if (presented_) {
        if (presented_->destroyed()) {
            EndPresentation(false);
        } else {
            const bool wasRunning = secondsLeft_ > 0;
            // Unscaled, so a game that sets its time scale to zero does not stop the count-down.
            secondsLeft_ -= Time::unscaledDeltaTime();
            // True just in the frame that crosses zero, so the reward is reported once: 0.010 left
            // minus a frame of 0.016 gives -0.006, and in the next frame wasRunning is false.
            if (wasRunning && secondsLeft_ <= 0) {
                presented_->RewardEarned();  // watched to its end
                // In a window the cover stays up after zero until it is closed.
                if (Application::isHeadless()) EndPresentation(true);
            }
            // Asked again because EndPresentation above may have emptied it, and UpdateCover reads
            // through the pointer.
            if (presented_) UpdateCover();
        }
    }

    if (inspectorOpen_ && (inspectorRefresh_ -= Time::unscaledDeltaTime()) <= 0) {
        inspectorRefresh_ = 0.5f;
        if (Text* text = inspectorText_.Get()) text->text = MobileAds::AdInspectorText();
    }
    RefreshCanvas();
}

void HouseAdLayer::OnDestroy() {
    // The parking object and the cover canvas are objects of their own in the persistent scene, so
    // they do not go with the layer's object unless destroyed here.
    if (GameObject* parking = parking_.Get()) Destroy(*parking);
    if (Canvas* cover = coverCanvas_.Get()) Destroy(cover->gameObject());
    // Taken down with the world: an ad on screen ends without a reward, and the app comes back.
    if (presented_) EndPresentation(false);
}

}  // namespace yc
