/*
 * Builds one hidden canvas on first use and shows it for each ad, counting the ad's length down in
 * `Update`. The stored `ended_` callback doubles as the "an ad is up" flag: `Present` sets it, and
 * `End` empties it and passes on whether the time ran out. A click on the close button, the end of
 * the time when headless, and the destruction of the object all lead to `End`, so an ad reports
 * its outcome once. The widgets are held as `Ref`s and looked up at each use, because a world
 * reset can destroy them.
 */
#include "engine/sdk/PlacementAdScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/sdk/AdWorker.h"
#include "engine/sdk/FullScreenAdInput.h"
#include "engine/sdk/HouseAdLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace yc {
namespace {

// Resolves to null once the screen's object is destroyed, so the next `Get` builds a new one
// instead of returning a dead one.
Ref<PlacementAdScreen> gScreen;

constexpr Color kBackdrop{0.0f, 0.42f, 0.45f, 1};
constexpr Color kCard{0.98f, 0.98f, 0.96f, 1};
constexpr Color kInk{0.08f, 0.16f, 0.2f, 1};
constexpr Color kAccent{1.0f, 0.55f, 0.1f, 1};

// The partner network's house ads: the game again, told another way.
constexpr const char* kCreatives[] = {
    "Steady hands win gold: try the longbow",
    "Eight grounds, one archer: wind, snow and dusk",
    "Pass the phone: who of you shoots better?",
};
constexpr int kCreativeCount = static_cast<int>(std::size(kCreatives));

// A UI child filling the fraction [min, max] of its parent.
GameObject& Area(GameObject& parent, const char* name, Vector2 min, Vector2 max) {
    // The anchors carry the whole layout: with `sizeDelta` and `anchoredPosition` at zero the
    // child covers exactly its fraction of the parent. The card's {0.18, 0.2} to {0.82, 0.82} is
    // 64% of the cover's width and 62% of its height at any resolution.
    GameObject& child = parent.scene().CreateGameObject(name);
    child.transform().SetParent(&parent.transform(), false);
    RectTransform& rt = child.AddComponent<RectTransform>();
    rt.SetAnchors(min, max);
    rt.sizeDelta = {0, 0};
    rt.anchoredPosition = {0, 0};
    return child;
}

Image& Fill(GameObject& object, Color color, bool catchesPresses = false) {
    Image& image = object.AddComponent<Image>();
    image.color = color;
    image.raycastTarget = catchesPresses;
    return image;
}

// Words never take presses, so a click on the close label reaches the button's image under it.
Text& Words(GameObject& object, int fontSize, TextAnchor alignment, Color color) {
    Text& text = object.AddComponent<Text>();
    text.fontSize = fontSize;
    text.alignment = alignment;
    text.color = color;
    text.raycastTarget = false;
    return text;
}

}  // namespace

PlacementAdScreen* PlacementAdScreen::Existing() { return gScreen.Get(); }

PlacementAdScreen& PlacementAdScreen::Get() {
    if (PlacementAdScreen* screen = gScreen.Get()) return *screen;
    GameObject& object = World::Get().persistentScene().CreateGameObject("PartnerAds");
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = HouseAdLayer::kSortingOrder + 1;  // with the first network's full-screen ads
    PlacementAdScreen& screen = object.AddComponent<PlacementAdScreen>();
    // `Make` hangs its widgets under `canvas_`, so this has to be set before the call.
    screen.canvas_ = &canvas;
    screen.Make();
    canvas.SetEnabled(false);
    gScreen = &screen;
    FullScreenAdInput::Install();
    return screen;
}

void PlacementAdScreen::Make() {
    GameObject& root = canvas_->gameObject();
    GameObject& cover = Area(root, "Backdrop", {0, 0}, {1, 1});
    Fill(cover, kBackdrop, true);  // catches every press behind it
    GameObject& card = Area(cover, "Card", {0.18f, 0.2f}, {0.82f, 0.82f});
    Fill(card, kCard);
    Fill(Area(card, "Stripe", {0, 0.9f}, {1, 1}), kAccent);
    Fill(Area(card, "Target", {0.42f, 0.5f}, {0.58f, 0.82f}), {0.85f, 0.15f, 0.15f, 1});
    Fill(Area(card, "Gold", {0.47f, 0.6f}, {0.53f, 0.72f}), {1.0f, 0.85f, 0.15f, 1});
    headline_ = &Words(Area(card, "Headline", {0.05f, 0.22f}, {0.95f, 0.45f}), 34, TextAnchor::MiddleCenter, kInk);
    note_ = &Words(Area(card, "Note", {0.05f, 0.05f}, {0.95f, 0.2f}), 20, TextAnchor::MiddleCenter, kInk);

    GameObject& badge = Area(cover, "Badge", {0.02f, 0.91f}, {0.24f, 0.98f});
    Fill(badge, kAccent);
    Words(Area(badge, "Text", {0, 0}, {1, 1}), 20, TextAnchor::MiddleCenter, Color::White()).text = "Partner Ad";

    GameObject& track = Area(cover, "Progress", {0, 0}, {1, 0.025f});
    Fill(track, {0, 0.25f, 0.27f, 1});
    bar_ = &Fill(Area(track, "Bar", {0, 0}, {1, 1}), kAccent);
    bar_->type = Image::Type::Filled;
    bar_->fillMethod = Image::FillMethod::Horizontal;

    GameObject& close = Area(cover, "Close", {0.84f, 0.9f}, {0.98f, 0.98f});
    Image& closeImage = Fill(close, kCard, true);
    Button& button = close.AddComponent<Button>();
    button.targetGraphic = &closeImage;
    // Captures nothing and looks the screen up at the click, so the listener holds no pointer that
    // could outlive the screen.
    button.onClick.AddListener([] {
        if (PlacementAdScreen* screen = PlacementAdScreen::Existing()) screen->ClickClose();
    });
    closeLabel_ = &Words(Area(close, "Text", {0, 0}, {1, 1}), 22, TextAnchor::MiddleCenter, kInk);
    SetActive(cover, false);
}

void PlacementAdScreen::Present(bool rewarded, float lengthSeconds, Ended ended) {
    // An empty callback is refused because `ended_` is also the showing flag: such an ad would
    // cover the game while `showing()` said false and `ClickClose` did nothing. A second call
    // leaves the running ad alone and drops its own callback unheard, so callers check `showing()`
    // first.
    if (ended_ || !ended) return;
    ended_ = std::move(ended);
    rewarded_ = rewarded;
    // The floor of 0.1 s keeps `ShowProgress` from dividing by zero when the settings give no
    // length.
    lengthSeconds_ = std::max(0.1f, lengthSeconds);
    secondsLeft_ = lengthSeconds_;
    // A draw of 0.5 gives 1.5, cut to creative 1. The remainder keeps the index inside the array
    // even for a draw of exactly 1, which would give 3 and wraps to 0.
    creative_ = static_cast<int>(AdWorker::Get().Draw() * kCreativeCount) % kCreativeCount;
    if (Text* headline = headline_.Get()) headline->text = kCreatives[creative_];
    if (Text* note = note_.Get())
        note->text = rewarded ? "Watch to the end for your reward" : "An ad from our partner network";
    if (Canvas* canvas = canvas_.Get()) {
        canvas->SetEnabled(true);
        if (Transform* cover = canvas->transform().Find("Backdrop")) cover->gameObject().SetActive(true);
    }
    // Redraws the bar and label at once, since they still hold the last state of the previous ad.
    ShowProgress();
    FullScreenAdInput::TakeSelection();
    HouseAdLayer::SendAppToBackground(true);
}

bool PlacementAdScreen::ClickClose() {
    if (!ended_) return false;
    End();
    return true;
}

void PlacementAdScreen::End() {
    // The callback is moved out and the member emptied before anything else runs, so `showing()`
    // is already false inside the callback and a repeated `End` through `ClickClose` or
    // `OnDestroy` finds nothing to call. The explicit null is needed because a moved-from
    // `std::function` may still hold something.
    Ended ended = std::move(ended_);
    ended_ = nullptr;
    if (Canvas* canvas = canvas_.Get()) {
        if (Transform* cover = canvas->transform().Find("Backdrop")) cover->gameObject().SetActive(false);
        canvas->SetEnabled(false);
    }
    // Closing early passes false: an ad of 10 s closed with 3 s left was not watched to its end.
    ended(secondsLeft_ <= 0);
    HouseAdLayer::SendAppToBackground(false);
}

void PlacementAdScreen::ShowProgress() {
    // With 4 s left of 10 the bar is 0.6 full. The clamp holds it at full while a finished ad
    // waits for its click and `secondsLeft_` runs below zero.
    if (Image* bar = bar_.Get()) bar->SetFillAmount(1.0f - std::max(0.0f, secondsLeft_) / lengthSeconds_);
    if (Text* label = closeLabel_.Get()) {
        // Rounds up so that "Close" appears only when the time is really over: 0.2 s left still
        // reads "Skip 1", or "1 s" for a rewarded ad. The label is the only difference; a click
        // ends either kind at any time.
        const int left = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft_)));
        label->text = left == 0 ? "Close" : rewarded_ ? std::to_string(left) + " s" : "Skip " + std::to_string(left);
    }
}

void PlacementAdScreen::Update() {
    if (!ended_) return;
    // Unscaled time keeps the ad running while the game has its time scale at zero.
    secondsLeft_ -= Time::unscaledDeltaTime();
    ShowProgress();
    if (secondsLeft_ <= 0 && Application::isHeadless()) End();
}

void PlacementAdScreen::OnDestroy() {
    // Taken down with the world: an ad on screen ends unwatched, and the app comes back.
    if (ended_) End();
}

}  // namespace yc
