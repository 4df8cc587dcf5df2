/*
 * Builds the two ad overlays, which share one screen design. Each builder makes a holder with its
 * fake-loading behaviour, hangs a switched-off canvas under it, adds the overlay behaviour there
 * and lets Dress make the widgets and store their pointers in that behaviour. The holder then gets
 * the canvas, so it can reach an overlay that is itself inactive.
 */
#include "game/scenes/AdOverlays.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/FakeLoadingInterstitial.h"
#include "game/ads/FakeLoadingReward.h"
#include "game/ads/LoadingInterstitialAd.h"
#include "game/ads/LoadingRewardedAd.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/UiKit.h"

namespace yc {
namespace {

// Alpha 0.62 leaves 38 percent of the game's colour showing through.
constexpr Color kDim{0, 0, 0, 0.62f};
constexpr Color kCard{0.1f, 0.12f, 0.16f, 1};  // opaque: no screen under it shows through its message
constexpr Color kGold{1.0f, 0.82f, 0.3f, 1};
constexpr int kDots = 10;

// The overlay's screen on `canvas`; fills the overlay's widgets.
void Dress(Scene& scene, GameObject& canvasObject, LoadingAdOverlay& overlay, const char* title) {
    canvasObject.AddComponent<RectTransform>();
    // 28000 lies under the 29000 of the ad manager's loading background, which covers this overlay
    // when both are shown.
    canvasObject.AddComponent<Canvas>().sortingOrder = AdOverlays::kSortingOrder;
    // The game shows through, and no press reaches it.
    Image& dim = UiKit::FullPanel(scene, canvasObject, "Dim", kDim);
    Image& cardImage = UiKit::Panel(scene, canvasObject, UiKit::kCard,
                                    {.anchor = {0.5f, 0.5f}, .position = {0, 0}, .size = {720, 300}}, kCard);
    UiKit::RoundCorners(cardImage);
    GameObject& card = cardImage.gameObject();
    UiKit::Label(scene, card, "Title", title, {.anchor = {0.5f, 1}, .position = {0, -36}, .size = {660, 40}},
                 {.fontSize = 24, .color = kGold, .bold = true});
    // Starts empty: the overlay gets the label through txt, so the wording is left to it.
    overlay.txt = &UiKit::Label(scene, card, "Message", "",
                                {.anchor = {0.5f, 0}, .position = {0, 56}, .size = {680, 60}}, {.fontSize = 34});

    Image& ring = UiKit::Panel(scene, card, "Ring", {.anchor = {0.5f, 0.5f}, .position = {0, 10}, .size = {124, 124}},
                               {kGold.r, kGold.g, kGold.b, 0.6f});
    ring.sprite = UiKit::Shape(SpriteKind::Ring);
    // With a radial fill the ring can drain by its fill amount alone, at the same size and with
    // the same sprite.
    ring.type = Image::Type::Filled;
    ring.fillMethod = Image::FillMethod::Radial360;
    overlay.countRing = &ring;
    overlay.pressCatchers = {&dim, &cardImage, &ring};

    GameObject& spinner =
        UiKit::Place(scene, card, "Spinner", {.anchor = {0.5f, 0.5f}, .position = {0, 10}, .size = {96, 96}})
            .gameObject();
    for (int k = 0; k < kDots; ++k) {
        // Steps of 36 degrees, clockwise from the top because x takes the sine: dot 0 sits at (0,
        // 38), dot 1 at about (22.3, 30.7). With their own half size the dots reach 38 + 7 = 45
        // units out, within the ring's outer radius of 62.
        const float angle = 2.0f * 3.14159265f * static_cast<float>(k) / kDots;
        Image& dot = UiKit::Panel(
            scene, spinner, "Dot" + std::to_string(k),
            {.anchor = {0.5f, 0.5f}, .position = {38.0f * std::sin(angle), 38.0f * std::cos(angle)}, .size = {14, 14}},
            kGold);
        dot.sprite = UiKit::Shape(SpriteKind::Disc);
        // The dots take no presses themselves; the images in pressCatchers are there for that.
        dot.raycastTarget = false;
        overlay.spinnerDots.push_back(&dot);
    }
    overlay.spinner = &spinner;
}

}  // namespace

FakeLoadingInterstitial& AdOverlays::BuildInterstitial(Scene& scene) {
    GameObject& holder = SceneKit::Child(scene, nullptr, "FakeLoadingInterstitial");
    FakeLoadingInterstitial& fake = holder.AddComponent<FakeLoadingInterstitial>();
    GameObject& canvas = SceneKit::Child(scene, &holder, "FakeLoadingCanvas");
    // Switched off before the overlay behaviour is added, so the overlay is not shown while its
    // widgets are still unset.
    canvas.SetActive(false);
    Dress(scene, canvas, canvas.AddComponent<LoadingInterstitialAd>(), "Advertisement");
    fake.FakeLoadingCanvas = &canvas;
    return fake;
}

FakeLoadingReward& AdOverlays::BuildReward(Scene& scene) {
    GameObject& holder = SceneKit::Child(scene, nullptr, "FakeLoadingReward");
    FakeLoadingReward& fake = holder.AddComponent<FakeLoadingReward>();
    GameObject& canvas = SceneKit::Child(scene, &holder, "FakeLoadingCanvas");
    canvas.SetActive(false);
    Dress(scene, canvas, canvas.AddComponent<LoadingRewardedAd>(), "Free Coins");
    fake.FakeLoadingCanvas = &canvas;
    return fake;
}

}  // namespace yc
