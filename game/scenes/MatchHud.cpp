#include "game/scenes/MatchHud.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/HitPopUps.h"
#include "game/match/SpeechCaption.h"
#include "game/scenes/AimHud.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TargetMotions.h"
#include "game/scenes/TierPalette.h"
#include "game/shooting/Target.h"
#include "game/shooting/Transformer.h"

namespace yc {

namespace {

constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopCentre{0.5f, 1};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr float kLampStep = 34;  // canvas units from one lamp to the next

void LampRow(Scene& scene, GameObject& hud, const char* name, int count, float y, std::vector<Ref<Image>>& into) {
    for (int i = 0; i < count; ++i)
        into.emplace_back(&MatchHud::Picture(scene, hud, name + std::to_string(i),
                                             {.anchor = kTopLeft,
                                              .position = {66 + kLampStep * static_cast<float>(i), y},
                                              .size = {24, 24},
                                              .pivot = kTopLeft},
                                             MatchHud::kLampUnlit));
}

}  // namespace

Image& MatchHud::Picture(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place,
                         const Color& color) {
    Image& image = UiKit::Panel(scene, parent, name, place, color);
    image.raycastTarget = false;  // HUD pictures never take a press meant for the bow
    return image;
}

Text& MatchHud::PopUp(Scene& scene, GameObject& parent, const std::string& name, const std::string& text, int fontSize,
                      const Color& color) {
    // Anchored at the canvas centre, as WorldToCanvasPosition measures; hidden at scale zero.
    Text& label = UiKit::Label(scene, parent, name, text, {.anchor = kCentre, .position = {0, 0}, .size = {260, 110}},
                               fontSize, TextAnchor::MiddleCenter, color, true);
    label.horizontalOverflow = HorizontalWrapMode::Overflow;
    // A dark rim, so a pop-up reads on a pale sky as on dark ground.
    label.outlineColor = AimHud::kDark;
    label.outlineWidth = AimHud::kOutlineWidth;
    label.gameObject().AddComponent<Transformer>();
    label.transform().SetLocalScale({0, 0, 0});
    return label;
}

Text& MatchHud::Caption(Scene& scene, GameObject& parent, const std::string& name, const std::string& text,
                        const UiPlace& place, int fontSize) {
    return UiKit::Label(scene, parent, name, text, place, fontSize, TextAnchor::MiddleCenter);
}

Text& MatchHud::Value(Scene& scene, GameObject& parent, const std::string& name, const std::string& text,
                      const UiPlace& place, int fontSize) {
    return UiKit::Label(scene, parent, name, text, place, fontSize, TextAnchor::MiddleCenter, Color::White(), true);
}

MatchHud::Parts MatchHud::Build(Scene& scene, const PlaySceneLayout& layout, PlayScene::Parts& play,
                                const Options& options) {
    Parts p;
    GameObject& hud = *play.hud;
    if (options.score)
        p.scoreTxt = &Value(scene, hud, "scoreTxt", "0",
                            {.anchor = kTopCentre, .position = {0, -52}, .size = {260, 64}, .pivot = kTopCentre}, 52);

    if (options.arrows) {
        // Arrows left, under the player's name.
        p.arrowIcon = &Picture(scene, hud, "arrowIcon",
                               {.anchor = kTopLeft, .position = {24, -74}, .size = {60, 10}, .pivot = kTopLeft},
                               {0.85f, 0.7f, 0.45f, 1})
                           .gameObject();
        p.arrowsCountTxt =
            &UiKit::Label(scene, hud, "arrowsCountTxt", "0",
                          {.anchor = kTopLeft, .position = {96, -60}, .size = {120, 40}, .pivot = kTopLeft}, 34,
                          TextAnchor::MiddleLeft, Color::White(), true);
    }

    // Tier colours, yellow first, in the palette the player chose in the settings.
    const TierPalette::Colors& tierColors = TierPalette::Chosen();
    // Two lamp rows on the left: yellow hits in a row (target), hits in a row (aim).
    p.bonusTargetIcon =
        &Picture(scene, hud, "bonusTargetIcon",
                 {.anchor = kTopLeft, .position = {24, -130}, .size = {30, 30}, .pivot = kTopLeft}, tierColors[0]);
    LampRow(scene, hud, "TargetLamp", kTargetLamps, -134, p.targetLamps);
    p.bonusAimIcon =
        &Picture(scene, hud, "bonusAimIcon",
                 {.anchor = kTopLeft, .position = {24, -172}, .size = {30, 30}, .pivot = kTopLeft}, {0.6f, 0.9f, 1, 1});
    LampRow(scene, hud, "AimLamp", kAimLamps, -176, p.aimLamps);
    p.colors = tierColors;

    if (options.sectors) {
        // The five sectors along the bottom left, in slot order white .. yellow.
        for (int slot = 0; slot < RingTier::kTierCount; ++slot) {
            Color color = tierColors[static_cast<std::size_t>(RingTier::kTierCount - 1 - slot)];
            color.a = 0.5f;
            Image& sector = Picture(
                scene, hud, "Sector_" + std::string(RingTier::SlotName(slot)),
                {.anchor = {0, 0}, .position = {30 + 52.0f * slot, 30}, .size = {44, 44}, .pivot = {0, 0}}, color);
            sector.gameObject().AddComponent<Transformer>();
            p.sectorSprites.emplace_back(&sector);
        }

        // The hit-marker diagram at the bottom right: the face drawn 50 units to the metre,
        // tier by tier from the outside in; the marker sits where the last arrow landed.
        RectTransform& diagram =
            UiKit::Place(scene, hud, "TargetDiagram", {.anchor = {1, 0}, .position = {-110, 110}, .size = {0, 0}});
        diagram.transform().SetLocalScale({1.6f, 1.6f, 1});
        for (int tier = RingTier::kTierCount - 1; tier >= 0; --tier) {
            const float r = layout.targetRadius * static_cast<float>(tier + 1) / RingTier::kTierCount *
                            HitPopUps::kDiagramUnitsPerMetre;
            Picture(scene, diagram.gameObject(), "Tier" + std::to_string(tier),
                    {.anchor = kCentre, .position = {0, 0}, .size = {2 * r, 2 * r}},
                    tierColors[static_cast<std::size_t>(tier)]);
        }
        Image& marker = Picture(scene, diagram.gameObject(), "hitPointUI",
                                {.anchor = kCentre, .position = {0, 0}, .size = {5, 5}}, {0, 1, 0.3f, 1});
        marker.gameObject().AddComponent<Transformer>();
        marker.gameObject().SetActive(false);
        p.hitPointUI = &marker.gameObject();
    }

    // Pop-ups over the arrow.
    // The ring score is large: it grows from nothing, so it must be big to read soon after a hit.
    p.pop_t_targetScore = &PopUp(scene, hud, "pop_t_targetScore", "", 84, Color::White());
    if (options.comboPopUp)
        p.pop_t_comboScore = &PopUp(scene, hud, "pop_t_comboScore", "Combo!", 48, {0.6f, 1.0f, 0.6f, 1});
    if (options.arrowsPopUp) p.pop_t_arrow = &PopUp(scene, hud, "pop_t_arrow", "", 52, {0.85f, 0.9f, 1.0f, 1});
    p.pop_t_aim = &PopUp(scene, hud, "pop_t_aim", "Aim Bonus", 40, Color::White());
    p.pop_t_big_target = &PopUp(scene, hud, "pop_t_big_target", "Big Target", 40, Color::White());

    BuildCaption(scene, play);
    return p;
}

MatchHud::StartPanelParts MatchHud::BuildStartPanel(Scene& scene, PlayScene::Parts& play, const std::string& title,
                                                    const std::string& briefing) {
    StartPanelParts parts;
    Image& panel = UiKit::FullPanel(scene, *play.canvas, "PanelStart", UiKit::kPanelColor);
    GameObject& root = panel.gameObject();
    UiKit::Label(scene, root, "Title", title, {.anchor = kCentre, .position = {0, 200}, .size = {900, 80}}, 56,
                 TextAnchor::MiddleCenter, kTitleColor, true);
    parts.briefing =
        &UiKit::Label(scene, root, "Starting_Text", briefing,
                      {.anchor = kCentre, .position = {0, 60}, .size = {820, 160}}, 28, TextAnchor::MiddleCenter);
    Button& start = UiKit::MakeButton(scene, root, "Play_Button", "Play",
                                      {.anchor = kCentre, .position = {0, -90}, .size = {260, 76}}, {});
    // Shown 2 s after the briefing starts, once a bow is equipped.
    start.gameObject().SetActive(false);
    parts.play = &start;
    parts.noShowAgain = &UiKit::MakeToggle(scene, root, "NoShowAgain", "Don't show this again",
                                           {.anchor = kCentre, .position = {-120, -190}, .size = {300, 36}});
    root.SetActive(false);
    parts.panel = &root;
    return parts;
}

void MatchHud::BuildCaption(Scene& scene, PlayScene::Parts& play) {
    // Above the shot hint and the start panel, below nothing: a caption reads over everything.
    GameObject& holder = SceneKit::Child(scene, play.canvas, "SpeechCaption");
    holder.AddComponent<RectTransform>().Stretch();
    Image& backdrop =
        Picture(scene, holder, "CaptionPanel",
                {.anchor = {0.5f, 0}, .position = {0, 170}, .size = {900, 56}, .pivot = {0.5f, 0}}, {0, 0, 0, 0.6f});
    Text& line = UiKit::Label(scene, backdrop.gameObject(), "CaptionText", "",
                              {.anchor = kCentre, .position = {0, 0}, .size = {880, 52}}, 24, TextAnchor::MiddleCenter);
    line.bestFit = true;
    line.resizeTextMinSize = 14;
    line.resizeTextMaxSize = 24;
    SpeechCaption& caption = holder.AddComponent<SpeechCaption>();
    caption.panel = &backdrop.gameObject();
    caption.caption = &line;
}

MatchHud::TargetParts MatchHud::BuildTargetSetups(Scene& scene, const PlaySceneLayout& layout, PlayScene::Parts& play) {
    TargetParts t;
    GameObject& rig = *play.targetRig;
    // The rig moves as a whole, so arrows stuck in it (attached to the rig) ride along.
    Animator* animator = rig.GetComponent<Animator>();
    if (!animator) animator = &rig.AddComponent<Animator>();
    animator->runtimeAnimatorController = TargetMotions::Modes(layout.targetPosition);
    if (!rig.GetComponent<Target>()) rig.AddComponent<Target>();

    // What holds the face up; looks only, so none of them can catch an arrow.
    const float low = -layout.targetPosition.y;
    GameObject& board = SceneKit::Child(scene, &rig, "Target_Board");
    SceneKit::Child(scene, &board, "LegLeft", {0.3f, low * 0.5f, -0.45f}, {0, 0, -12});
    SceneKit::Child(scene, &board, "LegRight", {0.3f, low * 0.5f, 0.45f}, {0, 0, -12});
    SceneKit::Child(scene, &board, "LegBack", {-0.5f, low * 0.5f, 0}, {0, 0, 18});
    GameObject& pole = SceneKit::Child(scene, &rig, "Target_Pole");
    SceneKit::Child(scene, &pole, "Mast", {-0.1f, low * 0.5f, 0});
    SceneKit::Child(scene, &pole, "Foot", {-0.1f, low, 0});
    GameObject& stand = SceneKit::Child(scene, &rig, "Target_stand");
    SceneKit::Child(scene, &stand, "Frame", {-0.15f, 0, 0});
    SceneKit::Child(scene, &stand, "Base", {-0.15f, low, 0});
    for (GameObject* setup : {&board, &pole, &stand}) setup->SetActive(false);
    t.board = &board;
    t.pole = &pole;
    t.stand = &stand;

    // The hit marker's frame: it moves with the face, x up the face and z across it,
    // so a hit's (z, x) there is its place on the HUD diagram.
    t.face = &SceneKit::Child(scene, &rig, "TargetFace", play.target->transform().localPosition(), {0, 0, 90});
    return t;
}

BoxCollider& MatchHud::BuildSpawnBox(Scene& scene, const Vector3& position, const Vector3& size) {
    GameObject& spawn = SceneKit::Child(scene, nullptr, "SpawnCollider", position);
    BoxCollider& box = spawn.AddComponent<BoxCollider>();
    box.size = size;
    box.SetEnabled(false);
    return box;
}

}  // namespace yc
