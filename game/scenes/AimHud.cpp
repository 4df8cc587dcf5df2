#include "game/scenes/AimHud.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/FeedbackFlash.h"
#include "game/match/ShotFeedback.h"
#include "game/scenes/MatchHud.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TierPalette.h"
#include "game/scenes/UiKit.h"
#include "game/shooting/CrossHairHud.h"
#include "game/shooting/Shooter.h"

namespace yc {

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};

std::shared_ptr<Sprite> RingSprite() {
    static const std::shared_ptr<Sprite> ring =
        Sprite::Procedural("Ring", static_cast<std::uint32_t>(SpriteKind::Ring));
    return ring;
}

// A ring of this outer diameter, centred in its parent.
Image& Ring(Scene& scene, GameObject& parent, const std::string& name, float diameter, const Color& color) {
    Image& ring = MatchHud::Picture(scene, parent, name, {.anchor = kCentre, .size = {diameter, diameter}}, color);
    ring.sprite = RingSprite();
    return ring;
}

// Two dark rings behind a ring of this diameter, one a little larger and one a little smaller, so it has
// a dark edge inside and out (a ring's band is always the same share of its size).
std::array<Ref<Image>, 2> RingRims(Scene& scene, GameObject& parent, float diameter, const Color& color) {
    return {&Ring(scene, parent, "RimOuter", diameter * 1.1f, color),
            &Ring(scene, parent, "RimInner", diameter * 0.9f, color)};
}

Text& Word(Scene& scene, GameObject& parent, const std::string& name, const std::string& text, const UiPlace& place,
           int fontSize, const Color& color) {
    Text& word = UiKit::Label(scene, parent, name, text, place, fontSize, TextAnchor::MiddleCenter, color, true);
    word.horizontalOverflow = HorizontalWrapMode::Overflow;
    word.outlineColor = AimHud::kDark;
    word.outlineWidth = AimHud::kOutlineWidth;
    return word;
}

}  // namespace

void AimHud::Build(Scene& scene, PlayScene::Parts& parts) {
    BuildCrossHair(scene, parts);
    BuildShotFeedback(scene, parts);
}

void AimHud::BuildCrossHair(Scene& scene, PlayScene::Parts& parts) {
    GameObject& hud = *parts.hud;
    RectTransform& holder = UiKit::Stretch(scene, hud, "AimHud");
    CrossHairHud& aim = holder.gameObject().AddComponent<CrossHairHud>();
    aim.shooter = parts.shooter;

    // The power bar: a dark track a rim wider than the fill, which rises from the bottom.
    RectTransform& readout = UiKit::Place(
        scene, holder.gameObject(), "PowerReadout",
        {.anchor = kCentre, .size = {kPowerBarWidth + 2 * kPowerBarRim, kPowerBarHeight + 2 * kPowerBarRim}});
    MatchHud::Picture(
        scene, readout.gameObject(), "PowerTrack",
        {.anchor = kCentre, .size = {kPowerBarWidth + 2 * kPowerBarRim, kPowerBarHeight + 2 * kPowerBarRim}}, kDark);
    Image& fill = MatchHud::Picture(scene, readout.gameObject(), "PowerFill",
                                    {.anchor = kCentre, .size = {kPowerBarWidth, kPowerBarHeight}}, aim.fillColor);
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Vertical;
    fill.fillOrigin = 0;  // from the bottom
    fill.SetFillAmount(0);
    aim.readout = &readout;
    aim.powerFill = &fill;
    aim.readoutOffset = kCrossGap + kCrossArm + kCrossRim + 6 + kPowerBarWidth * 0.5f + kPowerBarRim;
    if (parts.target)
        if (Collider* board = parts.target->GetComponent<Collider>()) aim.face = board;
    readout.gameObject().SetActive(false);

    // The cross: four light bars round a centre dot, each on a dark bar a rim wider.
    const float span = 2 * (kCrossGap + kCrossArm + kCrossRim);
    RectTransform& cross =
        UiKit::Place(scene, holder.gameObject(), "CrossHair", {.anchor = kCentre, .size = {span, span}});
    const float armCentre = kCrossGap + kCrossArm * 0.5f;
    struct Bar {
        const char* name;
        Vector2 position, size;
    };
    const Bar bars[] = {
        {"Right", {armCentre, 0}, {kCrossArm, kCrossBar}}, {"Left", {-armCentre, 0}, {kCrossArm, kCrossBar}},
        {"Up", {0, armCentre}, {kCrossBar, kCrossArm}},    {"Down", {0, -armCentre}, {kCrossBar, kCrossArm}},
        {"Dot", {0, 0}, {kCrossBar, kCrossBar}},
    };
    const Vector2 rim{2 * kCrossRim, 2 * kCrossRim};
    for (const Bar& bar : bars)
        MatchHud::Picture(scene, cross.gameObject(), std::string(bar.name) + "Rim",
                          {.anchor = kCentre, .position = bar.position, .size = bar.size + rim}, kDark);
    for (const Bar& bar : bars)
        MatchHud::Picture(scene, cross.gameObject(), bar.name,
                          {.anchor = kCentre, .position = bar.position, .size = bar.size}, kLight);
    aim.crossHair = &cross;
    cross.gameObject().SetActive(false);
}

void AimHud::BuildShotFeedback(Scene& scene, PlayScene::Parts& parts) {
    // The listener lives outside the HUD, which is hidden until play starts: an object that is never
    // hidden subscribes at once, ahead of the mode controller that is made after the play scene.
    ShotFeedback& feedback = SceneKit::Child(scene, nullptr, "ShotFeedback").AddComponent<ShotFeedback>();
    RectTransform& holder = UiKit::Stretch(scene, *parts.hud, "ShotFeedbackWords");
    feedback.colors = TierPalette::Chosen();
    feedback.darkRim = kDark;

    Text& miss = Word(scene, holder.gameObject(), "MissWord", "Miss", {.anchor = kCentre, .size = {260, 90}},
                      kMissFontSize, kMissColor);
    // Left on, as the badge below: each flash draws itself once unseen when the HUD first shows, then hides.
    feedback.missWord = &miss.gameObject().AddComponent<FeedbackFlash>();

    // The badge: the ring centred where the ring score rises, "Bullseye!" over it (under it is the face). Its pivot is
    // the ring's centre, so the number sits in the ring and the badge is kept on screen as a whole.
    const float wordHeight = 60, height = kBadgeSize * 1.1f + wordHeight;
    const float pivotY = kBadgeSize * 0.55f / height;
    RectTransform& badge = UiKit::Place(scene, holder.gameObject(), "RingBadge",
                                        {.anchor = kCentre, .size = {kBadgeSize * 2, height}, .pivot = {0.5f, pivotY}});
    GameObject& ringHolder =
        UiKit::Place(scene, badge.gameObject(), "Ring", {.anchor = {0.5f, pivotY}, .size = {kBadgeSize, kBadgeSize}})
            .gameObject();
    feedback.rims = RingRims(scene, ringHolder, kBadgeSize, kDark);
    feedback.ringColour = &Ring(scene, ringHolder, "TierColour", kBadgeSize, Color::White());
    Text& bullseye = Word(scene, badge.gameObject(), "Bullseye", "Bullseye!",
                          {.anchor = {0.5f, 1}, .size = {kBadgeSize * 2, wordHeight}, .pivot = {0.5f, 1}},
                          kBullseyeFontSize, kBullseyeColor);
    feedback.bullseyeWord = &bullseye.gameObject();
    FeedbackFlash& flash = badge.gameObject().AddComponent<FeedbackFlash>();
    flash.popPart = &ringHolder.transform();
    feedback.ringBadge = &flash;
}

}  // namespace yc
