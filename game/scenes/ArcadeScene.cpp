#include "game/scenes/ArcadeScene.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/match/ControllerArcade.h"
#include "game/match/GameController.h"
#include "game/match/HitPopUps.h"
#include "game/match/RingTier.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TargetMotions.h"
#include "game/scenes/TierPalette.h"
#include "game/scenes/UiKit.h"
#include "game/shooting/Shooter.h"
#include "game/shooting/Target.h"
#include "game/shooting/Transformer.h"

namespace yc {

namespace {

constexpr Color kLampUnlit{0.32f, 0.32f, 0.34f, 1};

Image& Picture(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place, const Color& color) {
    Image& image = UiKit::Panel(scene, parent, name, place, color);
    image.raycastTarget = false;  // HUD pictures never take a press meant for the bow
    return image;
}

// A pop-up text: hidden at scale zero until its tween grows it.
Text& PopUp(Scene& scene, GameObject& parent, const std::string& name, const std::string& text, int fontSize,
            const Color& color) {
    Text& label = UiKit::Label(scene, parent, name, text, {{0.5f, 0.5f}, {0, 0}, {220, 80}}, fontSize,
                               TextAnchor::MiddleCenter, color, true);
    label.horizontalOverflow = HorizontalWrapMode::Overflow;
    label.gameObject().AddComponent<Transformer>();
    label.transform().SetLocalScale({0, 0, 0});
    return label;
}

}  // namespace

void ArcadeScene::BuildTargetSetups(Scene& scene, const PlaySceneLayout& layout, Parts& parts) {
    ControllerArcade& c = *parts.controller;
    GameObject& rig = *parts.play.targetRig;
    // The rig moves as a whole, so arrows stuck in it (attached to the rig) ride along.
    Animator* animator = rig.GetComponent<Animator>();
    if (!animator) animator = &rig.AddComponent<Animator>();
    animator->runtimeAnimatorController = TargetMotions::Modes(layout.targetPosition);
    if (!rig.GetComponent<Target>()) rig.AddComponent<Target>();
    c.Animatedtarget = &rig;
    c.Anim_Up_Down = TargetMotions::UpDown(layout.targetPosition);
    c.Anim_Side_Pose = TargetMotions::SideToSide(layout.targetPosition);
    c.Anim_Front_Back = TargetMotions::FrontBack(layout.targetPosition);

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
    c.Target_Board = &board;
    c.Target_Pole = &pole;
    c.Target_stand = &stand;

    // The hit marker's frame: it moves with the face, x up the face and z across it,
    // so a hit's (z, x) there is its place on the HUD diagram.
    GameObject& face =
        SceneKit::Child(scene, &rig, "TargetFace", parts.play.target->transform().localPosition(), {0, 0, 90});
    c.target = &face;

    // Where the bow stands: only its position is read, so the box never takes part in physics.
    GameObject& spawn = SceneKit::Child(scene, nullptr, "SpawnCollider", layout.bowPosition);
    BoxCollider& box = spawn.AddComponent<BoxCollider>();
    box.size = {1, 1, 1};
    box.SetEnabled(false);
    c.spawnCollider = &box;
}

void ArcadeScene::BuildHud(Scene& scene, const PlaySceneLayout& layout, Parts& parts) {
    ControllerArcade& c = *parts.controller;
    GameObject& hud = *parts.play.hud;
    // Tier colours, yellow first, in the palette the player chose in the settings.
    const TierPalette::Colors& tierColors = TierPalette::Chosen();

    c.Objective_Title_Text =
        &UiKit::Label(scene, hud, "Objective_Title_Text", "", {{0.5f, 1}, {0, -14}, {600, 36}, {0.5f, 1}}, 26,
                      TextAnchor::MiddleCenter, {1.0f, 0.86f, 0.45f, 1}, true);
    c.scoreTxt = &UiKit::Label(scene, hud, "scoreTxt", "0", {{0.5f, 1}, {0, -52}, {260, 64}, {0.5f, 1}}, 52,
                               TextAnchor::MiddleCenter, Color::White(), true);
    UiKit::Label(scene, hud, "RequiredCaption", "Goal", {{0.5f, 1}, {-58, -120}, {100, 34}, {0.5f, 1}}, 24,
                 TextAnchor::MiddleRight);
    c.Required_Score_Text =
        &UiKit::Label(scene, hud, "Required_Score_Text", "", {{0.5f, 1}, {52, -120}, {100, 34}, {0.5f, 1}}, 26,
                      TextAnchor::MiddleLeft, Color::White(), true);
    c.bestScoreTxt = &UiKit::Label(scene, hud, "bestScoreTxt", "", {{0.5f, 1}, {0, -156}, {260, 30}, {0.5f, 1}}, 20);

    // Arrows left, under the player's name.
    Image& icon = Picture(scene, hud, "arrowIcon", {{0, 1}, {24, -74}, {60, 10}, {0, 1}}, {0.85f, 0.7f, 0.45f, 1});
    c.arrowIcon = &icon.gameObject();
    c.arrowsCountTxt = &UiKit::Label(scene, hud, "arrowsCountTxt", "0", {{0, 1}, {96, -60}, {120, 40}, {0, 1}}, 34,
                                     TextAnchor::MiddleLeft, Color::White(), true);

    // Two lamp rows on the left: yellow hits in a row (target), hits in a row (aim).
    c.bonusTargetIcon = &Picture(scene, hud, "bonusTargetIcon", {{0, 1}, {24, -130}, {30, 30}, {0, 1}}, tierColors[0]);
    for (int i = 0; i < c.bonusTargetCombo; ++i)
        c.targetLamps.emplace_back(&Picture(scene, hud, "TargetLamp" + std::to_string(i),
                                            {{0, 1}, {66 + 34.0f * i, -134}, {24, 24}, {0, 1}}, kLampUnlit));
    c.bonusAimIcon = &Picture(scene, hud, "bonusAimIcon", {{0, 1}, {24, -172}, {30, 30}, {0, 1}}, {0.6f, 0.9f, 1, 1});
    for (int i = 0; i < c.bonusAimCombo; ++i)
        c.aimLamps.emplace_back(&Picture(scene, hud, "AimLamp" + std::to_string(i),
                                         {{0, 1}, {66 + 34.0f * i, -176}, {24, 24}, {0, 1}}, kLampUnlit));
    for (int i = 0; i < RingTier::kTierCount; ++i)
        c.colors[static_cast<std::size_t>(i)] = tierColors[static_cast<std::size_t>(i)];

    // The five sectors along the bottom left, in slot order white .. yellow.
    for (int slot = 0; slot < RingTier::kTierCount; ++slot) {
        Color color = tierColors[static_cast<std::size_t>(RingTier::kTierCount - 1 - slot)];
        color.a = 0.5f;
        Image& sector = Picture(scene, hud, "Sector_" + std::string(RingTier::SlotName(slot)),
                                {{0, 0}, {30 + 52.0f * slot, 30}, {44, 44}, {0, 0}}, color);
        sector.gameObject().AddComponent<Transformer>();
        c.sectorSprites.emplace_back(&sector);
    }

    // The hit-marker diagram at the bottom right: the face drawn 50 units to the metre,
    // tier by tier from the outside in; the marker sits where the last arrow landed.
    RectTransform& diagram = UiKit::Place(scene, hud, "TargetDiagram", {{1, 0}, {-110, 110}, {0, 0}});
    diagram.transform().SetLocalScale({1.6f, 1.6f, 1});
    for (int tier = RingTier::kTierCount - 1; tier >= 0; --tier) {
        const float r = layout.targetRadius * static_cast<float>(tier + 1) / RingTier::kTierCount *
                        HitPopUps::kDiagramUnitsPerMetre;
        Picture(scene, diagram.gameObject(), "Tier" + std::to_string(tier), {{0.5f, 0.5f}, {0, 0}, {2 * r, 2 * r}},
                tierColors[static_cast<std::size_t>(tier)]);
    }
    Image& marker = Picture(scene, diagram.gameObject(), "hitPointUI", {{0.5f, 0.5f}, {0, 0}, {5, 5}}, {0, 1, 0.3f, 1});
    marker.gameObject().AddComponent<Transformer>();
    marker.gameObject().SetActive(false);
    c.hitPointUI = &marker.gameObject();

    // Pop-ups over the arrow, anchored at the canvas centre like WorldToCanvasPosition measures.
    c.pop_t_targetScore = &PopUp(scene, hud, "pop_t_targetScore", "", 54, {1.0f, 0.95f, 0.6f, 1});
    c.pop_t_comboScore = &PopUp(scene, hud, "pop_t_comboScore", "Combo!", 40, {0.6f, 1.0f, 0.6f, 1});
    c.pop_t_arrow = &PopUp(scene, hud, "pop_t_arrow", "", 44, {0.85f, 0.9f, 1.0f, 1});
    c.pop_t_aim = &PopUp(scene, hud, "pop_t_aim", "Aim Bonus", 40, Color::White());
    c.pop_t_big_target = &PopUp(scene, hud, "pop_t_big_target", "Big Target", 40, Color::White());

    // The score on the success panel.
    if (GameController* match = parts.play.match)
        if (GameObject* success = match->Panel_Success.Get())
            c.FinalScoreValue =
                &UiKit::Label(scene, *success, "FinalScoreValue", "0", {{0.5f, 0.5f}, {0, 20}, {400, 50}}, 36,
                              TextAnchor::MiddleCenter, Color::White(), true);
}

void ArcadeScene::BuildStartPanel(Scene& scene, Parts& parts) {
    ControllerArcade& c = *parts.controller;
    GameObject& canvas = *parts.play.canvas;
    Image& panel = UiKit::FullPanel(scene, canvas, "PanelStart", UiKit::kPanelColor);
    GameObject& root = panel.gameObject();
    UiKit::Label(scene, root, "Title", "Level Mode", {{0.5f, 0.5f}, {0, 200}, {900, 80}}, 56, TextAnchor::MiddleCenter,
                 {1.0f, 0.86f, 0.45f, 1}, true);
    c.Arcade_Starting_Text = &UiKit::Label(scene, root, "Arcade_Starting_Text", kBriefing,
                                           {{0.5f, 0.5f}, {0, 60}, {820, 160}}, 28, TextAnchor::MiddleCenter);
    Button& play = UiKit::MakeButton(scene, root, "Play_Button", "Play", {{0.5f, 0.5f}, {0, -90}, {260, 76}}, {});
    play.onClick.AddListener(&c, &ControllerArcade::StartPlay);
    // Shown 2 s after the briefing starts, once a bow is equipped.
    play.gameObject().SetActive(false);
    c.Play_Button = &play.gameObject();
    Toggle& noShow =
        UiKit::MakeToggle(scene, root, "NoShowAgain", "Don't show this again", {{0.5f, 0.5f}, {-120, -190}, {300, 36}});
    noShow.onValueChanged.AddListener(&c, &ControllerArcade::ToggleNoShowAgain);
    root.SetActive(false);
    c.PanelStart = &root;
    c.VoiceName = "English (America)";
}

ArcadeScene::Parts ArcadeScene::Build(Scene& scene, const PlaySceneLayout& layout) {
    Parts parts;
    parts.play = PlayScene::Build(scene, layout);
    Shooter& shooter = *parts.play.shooter;

    // On the match state's object, so its first-frame "ShowPanelStart" reaches the controller.
    GameObject& object = SceneKit::Child(scene, &parts.play.match->gameObject(), "ControllerArcade");
    ControllerArcade& controller = object.AddComponent<ControllerArcade>();
    controller.shooter = &shooter;
    parts.controller = &controller;

    BuildTargetSetups(scene, layout, parts);
    BuildHud(scene, layout, parts);
    BuildStartPanel(scene, parts);
    return parts;
}

}  // namespace yc
