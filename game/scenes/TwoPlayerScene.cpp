/*
 * Puts together the scene in which two players share one bow, and connects its widgets to the
 * controller that runs the turns. Build makes the shared play content, attaches the controller
 * under the match state, gives it the target and its motions, then adds the HUD, the start panel
 * and the result panel in that order. BuildHud and BuildResultPanel both reach the controller
 * through Parts, so it must be stored there first. The canvas order matters too: the fade image is
 * created last so that it lies over the rest.
 */
#include "game/scenes/TwoPlayerScene.h"

#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "game/match/Controller1V1.h"
#include "game/match/GameController.h"
#include "game/match/PopUpLanding.h"
#include "game/match/StartPanel.h"
#include "game/scenes/MatchHud.h"
#include "game/scenes/PlayHud.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TargetMotions.h"
#include "game/scenes/UiKit.h"
#include "game/shooting/Shooter.h"

namespace yc {

namespace {

constexpr Vector2 kTopCentre{0.5f, 1};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kColumnSize{280, 108};  // ends above the lamp rows
// With columns 280 wide, each covers 30 to 310 units from the middle, so 60 units stay clear
// between the two.
constexpr float kColumnX = 170;           // each column's centre, either side of the screen's middle
constexpr Color kColumnColor{0.08f, 0.1f, 0.12f, 0.55f};
constexpr Color kColumnLit{0.55f, 0.4f, 0.1f, 0.85f};

// What BuildColumn hands back for the controller's fields. The pointers refer to objects made in
// the scene; the struct owns none of them.
struct Column {
    GameObject* root = nullptr;
    Text* arrows = nullptr;
    Text* score = nullptr;
    Text* title = nullptr;
};

// One player's column: a title, arrows left and score. Its tween glows while it is that
// player's turn: the controller enables it.
Column BuildColumn(Scene& scene, GameObject& hud, const char* name, const char* title, float x, bool lit) {
    // Hung 20 units below the top edge and 108 high, a column ends 128 units down. The turn line
    // in BuildHud starts at 132, so a taller column would run into it.
    Image& panel = MatchHud::Picture(
        scene, hud, name, {.anchor = kTopCentre, .position = {x, -20}, .size = kColumnSize, .pivot = kTopCentre},
        kColumnColor);
    GameObject& root = panel.gameObject();
    Column column;
    // The controller writes the players' names; a long name shrinks a little, never under the HUD's least size.
    column.title = &UiKit::Label(scene, root, "Title", title,
                                 {.anchor = {0.5f, 1}, .position = {0, -4}, .size = {260, 30}, .pivot = {0.5f, 1}},
                                 {.fontSize = MatchHud::kSmallestFont, .color = MatchHud::kTitleColor, .bold = true});
    UiKit::Label(scene, root, "ArrowsCaption", "Arrows",
                 {.anchor = {0, 0}, .position = {16, 44}, .size = {120, 24}, .pivot = {0, 0}},
                 {.fontSize = MatchHud::kSmallestFont, .alignment = TextAnchor::MiddleLeft});
    UiKit::Label(scene, root, "ScoreCaption", "Score",
                 {.anchor = {1, 0}, .position = {-16, 44}, .size = {120, 24}, .pivot = {1, 0}},
                 {.fontSize = MatchHud::kSmallestFont, .alignment = TextAnchor::MiddleRight});
    // The range starts at the label's own size and goes two above it, so a short name can be drawn
    // slightly larger than the fontSize given above.
    column.title->bestFit = true;
    column.title->resizeTextMinSize = MatchHud::kSmallestFont;
    column.title->resizeTextMaxSize = MatchHud::kSmallestFont + 2;
    column.root = &root;
    // Only the first text shown. It is a literal and does not follow Controller1V1::kStartArrows,
    // which the start panel's facts are made from.
    column.arrows = &UiKit::Label(scene, root, "Arrows", "8",
                                  {.anchor = {0, 0}, .position = {16, 4}, .size = {120, 40}, .pivot = {0, 0}},
                                  {.fontSize = 34, .alignment = TextAnchor::MiddleLeft, .bold = true});
    column.score = &UiKit::Label(scene, root, "Score", "0",
                                 {.anchor = {1, 0}, .position = {-16, 4}, .size = {120, 40}, .pivot = {1, 0}},
                                 {.fontSize = 34, .alignment = TextAnchor::MiddleRight, .bold = true});
    TweenAnimation& glow = root.AddComponent<TweenAnimation>();
    glow.kind = TweenAnimation::Kind::Color;
    // The same colour the panel is built with, so the glow sets out from the column's look at
    // rest. Change it through kColumnColor to keep the two equal.
    glow.fromColor = kColumnColor;
    glow.toColor = kColumnLit;
    glow.duration = 0.6f;
    glow.ease = TweenAnimation::Ease::InOutSine;
    // The tween is always added, and only its enabled state tells the columns apart at the start.
    // Passing the turn is then a matter of switching one on and the other off.
    glow.SetEnabled(lit);
    return column;
}

}  // namespace

void TwoPlayerScene::BuildHud(Scene& scene, const PlaySceneLayout& layout, Parts& parts) {
    Controller1V1& c = *parts.controller;
    GameObject& hud = *parts.play.hud;
    // The shared score and arrow count are left out because each column brings its own pair.
    const MatchHud::Parts h = MatchHud::Build(scene, layout, parts.play, {.score = false, .arrows = false});
    MatchHud::WireCommon(c, h);
    c.sectorSprites = h.sectorSprites;
    c.hitPointUI = h.hitPointUI;
    c.pop_t_comboScore = h.pop_t_comboScore;
    c.pop_t_arrow = h.pop_t_arrow;

    // BuildColumn takes C strings, so both names are held as std::string here while their c_str()
    // pointers are in use. Player 1's name is also the caption on the complete panel further down.
    const std::string playerOne = Controller1V1::PlayerOneName();
    const std::string playerTwo(Controller1V1::kPlayerTwo);
    // Player 1's column starts lit and player 2's does not.
    const Column one = BuildColumn(scene, hud, "Player1_Column", playerOne.c_str(), -kColumnX, true);
    const Column two = BuildColumn(scene, hud, "Player2_Column", playerTwo.c_str(), kColumnX, false);
    c.Player1_Column = one.root;
    c.Player2_Column = two.root;
    c.Player1_Title = one.title;
    c.Player2_Title = two.title;
    // The fields without a number in their names, arrowsCountTxt and scoreTxt, are player 1's;
    // player 2 has arrows2CountTxt and scoreP2Txt.
    c.arrowsCountTxt = one.arrows;
    c.scoreTxt = one.score;
    c.arrows2CountTxt = two.arrows;
    c.scoreP2Txt = two.score;
    // The pop-ups that fly to a column rest outside it: player 1's left of the columns, player 2's under the
    // view and pause buttons, where the top row leaves room.
    one.score->gameObject().AddComponent<PopUpLanding>().offset = {-299, 30};
    // The arrow count sits at a column's left and the score at its right, so the way out differs.
    // Going left, player 1's score needs 299 units and the arrows 180; going right, player 2's
    // arrows need 384 and the score 256. Moving a number inside its column means adjusting its
    // offset as well.
    one.arrows->gameObject().AddComponent<PopUpLanding>().offset = {-180, 30};
    two.score->gameObject().AddComponent<PopUpLanding>().offset = {256, -21};
    two.arrows->gameObject().AddComponent<PopUpLanding>().offset = {384, -21};
    // Player 1's score on the match state's complete panel, as the other modes keep theirs.
    if (GameObject* complete = parts.play.match->PanelComplete.Get())
        c.FinalScoreValue = &PlayHud::Stat(scene, *complete, "FinalScoreValue", playerOne, 0);
    // Under the columns, between the lamp rows' legends; a long name shrinks to fit.
    Text& turn =
        MatchHud::Value(scene, hud, "Player_Turn_Text", "",
                        {.anchor = kTopCentre, .position = {0, -132}, .size = {480, 40}, .pivot = kTopCentre}, 30);
    turn.bestFit = true;
    turn.resizeTextMinSize = MatchHud::kSmallestFont;
    turn.resizeTextMaxSize = 30;
    c.Player_Turn_Text = &turn;
    // The columns and the turn line name the players; the profile's name at the top left would
    // crowd the first column.
    if (Text* name = parts.play.match->Player_Name.Get()) name->gameObject().SetActive(false);
    // Runs after the columns and the turn line exist, so their labels are under the HUD by then.
    MatchHud::RimLabels(hud);
}

// Builds this mode's own result panel on the canvas, apart from the match state's PanelComplete
// that BuildHud adds a score to. The names, winner and praise start empty and the scores at 0, and
// the controller gets a pointer to each.
void TwoPlayerScene::BuildResultPanel(Scene& scene, Parts& parts) {
    Controller1V1& c = *parts.controller;
    GameController& match = *parts.play.match;
    GameObject& root =
        *PlayHud::Panel(scene, *parts.play.canvas, "Panel_Game_Complete", "Match Result", parts.play.hud).panel;
    c.Winner_Name_text =
        &MatchHud::Value(scene, root, "Winner_Name_text", "",
                         {.anchor = kCentre, .position = {0, PanelCard::kGreetingY}, .size = {720, 56}}, 40);
    c.Good_Job_Text = &MatchHud::Caption(scene, root, "Good_Job_Text", "",
                                         {.anchor = kCentre, .position = {0, 96}, .size = {720, 40}}, 28);
    // The two players' results mirror each other at kStatColumnX either side of the middle. The
    // name covers heights 16 to 56 and the score below it -36 to 16, so they touch without
    // overlapping; a larger box for one needs the other moved.
    c.player1_name_score =
        &MatchHud::Caption(scene, root, "player1_name_score", "",
                           {.anchor = kCentre, .position = {-PanelCard::kStatColumnX, 36}, .size = {340, 40}}, 26);
    c.Complte_Score_P1 =
        &MatchHud::Value(scene, root, "Complte_Score_P1", "0",
                         {.anchor = kCentre, .position = {-PanelCard::kStatColumnX, -10}, .size = {340, 52}}, 44);
    c.player2_name_score =
        &MatchHud::Caption(scene, root, "player2_name_score", "",
                           {.anchor = kCentre, .position = {PanelCard::kStatColumnX, 36}, .size = {340, 40}}, 26);
    c.Complte_Score_P2 =
        &MatchHud::Value(scene, root, "Complte_Score_P2", "0",
                         {.anchor = kCentre, .position = {PanelCard::kStatColumnX, -10}, .size = {340, 52}}, 44);
    // Both buttons call the match state, not the two-player controller, and sit 20 units below the
    // usual kButtonsY.
    UiKit::MakeButton(scene, root, "Restart", "Play Again",
                      {.anchor = kCentre,
                       .position = {-PanelCard::kPairX, PanelCard::kButtonsY - 20},
                       .size = PanelCard::kButtonSize},
                      PlayHud::Call(match, &GameController::Restart));
    UiKit::MakeButton(
        scene, root, "Menu", "Menu",
        {.anchor = kCentre, .position = {PanelCard::kPairX, PanelCard::kButtonsY - 20}, .size = PanelCard::kButtonSize},
        PlayHud::Call(match, &GameController::LoadMenu));
    c.Panel_Game_Complete = &root;

    // Over everything, clear until the fade darkens it.
    Image& fade = UiKit::FullPanel(scene, *parts.play.canvas, "fade_img", {0, 0, 0, 0});
    // The image covers the whole canvas even while it is clear, so as a raycast target it would
    // take the presses meant for the buttons beneath it.
    fade.raycastTarget = false;
    c.fade_img = &fade;
}

TwoPlayerScene::Parts TwoPlayerScene::Build(Scene& scene, const PlaySceneLayout& layout) {
    Parts parts;
    parts.play = PlayScene::Build(scene, layout);

    GameObject& object = SceneKit::Child(scene, &parts.play.match->gameObject(), "Controller1V1");
    Controller1V1& c = object.AddComponent<Controller1V1>();
    parts.controller = &c;
    c.shooter = parts.play.shooter;

    const MatchHud::TargetParts target = MatchHud::BuildTargetSetups(scene, layout, parts.play);
    // The chosen board is switched on here, and its face becomes the controller's target.
    target.board->SetActive(true);
    c.target = target.face;
    c.Animatedtarget = parts.play.targetRig;
    // The clips write the rig's local position around the rest point they are given, so all three
    // must get the position the layout puts the target at. With any other point the target would
    // jump there when a motion starts.
    c.Anim_Up_Down = TargetMotions::UpDown(layout.targetPosition);
    c.Anim_Side_Pose = TargetMotions::SideToSide(layout.targetPosition);
    c.Anim_Front_Back = TargetMotions::FrontBack(layout.targetPosition);
    c.spawnCollider = &MatchHud::BuildSpawnBox(scene, layout.bowPosition, {1, 1, 1});

    BuildHud(scene, layout, parts);
    // The callback needs no capture, since its only input is a constant of the controller's class.
    // The returned briefing text is kept by the controller.
    c.Arcade_Starting_Text =
        MatchHud::WireStartPanel(scene, parts.play, c, std::string(MatchTypes::kTwoPlayer.title), kBriefing, [] {
            return StartPanel::TwoPlayerFacts(Controller1V1::kStartArrows);
        }).briefing;
    // Has to stay the last thing added to the canvas: a panel created after it would lie over the
    // fade and not be darkened.
    BuildResultPanel(scene, parts);
    return parts;
}

}  // namespace yc
