/*
 * Assembles the level mode on top of the shared play scene. Build makes the play content first,
 * then the controller, and then has three steps fill that controller's fields: the target and its
 * motions, the HUD, and the start panel. Parts carries the results from step to step, so each step
 * relies on the play parts and the controller pointer being set before it runs. The score and the
 * goal are not known here; the labels start empty and the panel's texts are functions that read
 * the controller later.
 */
#include "game/scenes/ArcadeScene.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameManager.h"
#include "game/match/ControllerArcade.h"
#include "game/match/GameController.h"
#include "game/match/StartPanel.h"
#include "game/match/TextMirror.h"
#include "game/scenes/MatchHud.h"
#include "game/scenes/PlayHud.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TargetMotions.h"
#include "game/scenes/UiKit.h"
#include "game/shooting/Shooter.h"

namespace yc {

// Hands the controller the target's rig, its pieces and the clips that can move it. The clips are
// built from the same layout position as the target, so a layout that moves the target moves its
// motions too.
void ArcadeScene::BuildTargetSetups(Scene& scene, const PlaySceneLayout& layout, Parts& parts) {
    ControllerArcade& c = *parts.controller;
    const MatchHud::TargetParts t = MatchHud::BuildTargetSetups(scene, layout, parts.play);
    c.Animatedtarget = parts.play.targetRig;
    c.Anim_Up_Down = TargetMotions::UpDown(layout.targetPosition);
    c.Anim_Side_Pose = TargetMotions::SideToSide(layout.targetPosition);
    c.Anim_Front_Back = TargetMotions::FrontBack(layout.targetPosition);
    c.Target_Board = t.board;
    c.Target_Pole = t.pole;
    c.Target_stand = t.stand;
    c.target = t.face;
    // Placed from the bow's position, not the target's.
    c.spawnCollider = &MatchHud::BuildSpawnBox(scene, layout.bowPosition, {1, 1, 1});
}

// Makes the shared HUD, copies its widgets into the controller, then adds the labels that this
// mode needs on top. A label made here without a controller field, such as the "Goal" caption,
// keeps its text.
void ArcadeScene::BuildHud(Scene& scene, const PlaySceneLayout& layout, Parts& parts) {
    ControllerArcade& c = *parts.controller;
    GameObject& hud = *parts.play.hud;
    const MatchHud::Parts h = MatchHud::Build(scene, layout, parts.play, {});
    MatchHud::WireCommon(c, h);
    // WireCommon has done its share; the widgets from here on are assigned by hand, so another one
    // this mode needs must be added here.
    c.scoreTxt = h.scoreTxt;
    c.arrowsCountTxt = h.arrowsCountTxt;
    c.arrowIcon = h.arrowIcon;
    c.sectorSprites = h.sectorSprites;
    c.hitPointUI = h.hitPointUI;
    c.pop_t_comboScore = h.pop_t_comboScore;
    c.pop_t_arrow = h.pop_t_arrow;

    c.Objective_Title_Text =
        &UiKit::Label(scene, hud, "Objective_Title_Text", "",
                      {.anchor = {0.5f, 1}, .position = {0, -14}, .size = {600, 36}, .pivot = {0.5f, 1}},
                      {.fontSize = 26, .color = MatchHud::kTitleColor, .bold = true});
    // Caption and number form one line round the centre: the caption spans x -108 to -8 and is
    // right aligned, the number spans 2 to 102 and is left aligned. That leaves a gap of 10 units
    // however long the number is.
    UiKit::Label(scene, hud, "RequiredCaption", "Goal",
                 {.anchor = {0.5f, 1}, .position = {-58, -120}, .size = {100, 34}, .pivot = {0.5f, 1}},
                 {.fontSize = 24, .alignment = TextAnchor::MiddleRight});
    c.Required_Score_Text =
        &UiKit::Label(scene, hud, "Required_Score_Text", "",
                      {.anchor = {0.5f, 1}, .position = {52, -120}, .size = {100, 34}, .pivot = {0.5f, 1}},
                      {.fontSize = 26, .alignment = TextAnchor::MiddleLeft, .bold = true});
    // Starts 156 below the top edge, just under the goal line, which ends at 120 + 34 = 154.
    c.bestScoreTxt = &UiKit::Label(scene, hud, "bestScoreTxt", "",
                                   {.anchor = {0.5f, 1}, .position = {0, -156}, .size = {260, 30}, .pivot = {0.5f, 1}},
                                   {.fontSize = MatchHud::kSmallestFont});

    // The score on the end panels: the controller keeps the success panel's, the fail panel shows the same.
    if (GameController* match = parts.play.match) {
        // Must come before the fail panel's block, which takes FinalScoreValue as its source.
        if (GameObject* success = match->Panel_Success.Get())
            c.FinalScoreValue = &PlayHud::Stat(scene, *success, "FinalScoreValue", "Score", 0);
        if (GameObject* fail = match->Panel_Fail.Get()) {
            TextMirror& score =
                PlayHud::Stat(scene, *fail, "FailScoreValue", "Score", 0).gameObject().AddComponent<TextMirror>();
            score.source = c.FinalScoreValue;
        }
    }
    // Comes last, so the labels made above are already in the HUD when it is handed over.
    MatchHud::RimLabels(hud);
}

// Passes the facts and the title as functions, since the goal, the arrow count and the selected
// level are to be read when the panel asks for them, not while the scene is being built.
void ArcadeScene::BuildStartPanel(Scene& scene, Parts& parts) {
    ControllerArcade& c = *parts.controller;
    // The function may outlive this call, so it keeps a Ref rather than the local reference, and
    // gives an empty text if the controller is gone.
    const Ref<ControllerArcade> mode(&c);
    const MatchHud::StartPanelParts panel = MatchHud::WireStartPanel(
        scene, parts.play, c, std::string(MatchTypes::kLevel.title), kBriefing,
        [mode] {
            const ControllerArcade* arcade = mode.Get();
            return arcade ? StartPanel::LevelFacts(arcade->Required_Score, arcade->startArrowsCount) : std::string();
        },
        [] { return StartPanel::LevelTitle(GameManager::Instance().Selected_Level); });
    c.Arcade_Starting_Text = panel.briefing;
}

// The order matters: the play scene supplies the shooter, match and HUD used below, and
// parts.controller must be set before the three steps, which dereference it at once.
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
