/*
 * Builds the canvas that a play scene's controls and panels live on, and hands pointers to the
 * parts it makes to the match state, the shooter and the scene's Parts. Build runs once over a
 * scene whose match already exists: it sets up the canvas, then the in-match HUD, then the panels.
 * Panel supplies the dimmer, card and title of the four match panels, and CardButton and CoinsRow
 * fill in their rows. Presses travel back through Call, which wraps a GameController method in a
 * handle, so the widgets hold no logic of their own. The order matters, because Panel looks up the
 * canvas's SpokenMenus and links the HUD it is given.
 */
#include "game/scenes/PlayHud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ShapeBitmaps.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/frontend/SpokenMenus.h"
#include "game/match/GameController.h"
#include "game/scenes/MatchHud.h"
#include "game/scenes/UiKit.h"
#include "game/shooting/LinkedParts.h"
#include "game/shooting/Shooter.h"

namespace yc {

// The lambda keeps a Ref and a method pointer, both by value, and asks the Ref for the object at
// each press. Capturing the reference itself would leave a dangling one once the match is gone;
// here Get gives null and the press is dropped.
std::function<void()> PlayHud::Call(GameController& match, void (GameController::*method)()) {
    return [ref = Ref<GameController>(&match), method] {
        if (GameController* m = ref.Get()) (m->*method)();
    };
}

namespace {
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kTitleGold{1.0f, 0.86f, 0.45f, 1};
// The hint's row: its bottom clears a standard 50-pixel bottom banner (320 x 50) down to a 640x360 screen,
// where the canvas is drawn at half size.
constexpr float kHintBottom = 108;
constexpr Vector2 kHintSize{400, 50};
constexpr int kHintFont = MatchHud::kSmallestFont;

// A button on a panel's card, at a point of its rows.
Button& CardButton(Scene& scene, GameObject& panel, const std::string& name, const std::string& label, Vector2 at,
                   std::function<void()> onClick) {
    // The position counts from the card's centre, as the card and the full-screen panel share the
    // same middle. That is why the button can be parented to the panel rather than to the card.
    return UiKit::MakeButton(scene, panel, name, label,
                             {.anchor = kCentre, .position = at, .size = PanelCard::kButtonSize}, std::move(onClick));
}
}  // namespace

// Makes the dimmer first and hangs the card and title from it, so switching that one root object
// shows or hides the lot. Callers add their own rows to the returned panel, not to the card.
PlayHud::PanelParts PlayHud::Panel(Scene& scene, GameObject& canvas, const std::string& name, const std::string& title,
                                   GameObject* hud) {
    // The dimmer catches every press, so nothing behind a panel can be shot or pressed.
    Image& panel = UiKit::FullPanel(scene, canvas, name, PanelCard::kDimmer);
    GameObject& root = panel.gameObject();
    UiKit::Panel(scene, root, UiKit::kCard, {.anchor = kCentre, .position = {0, 0}, .size = PanelCard::kSize},
                 PanelCard::kCardColor);
    Text& heading = UiKit::Label(scene, root, "Title", title,
                                 {.anchor = kCentre, .position = {0, PanelCard::kTitleY}, .size = {720, 80}},
                                 {.fontSize = 56, .color = kTitleGold, .bold = true});
    // The link belongs to the panel, so whoever opens or closes it needs no separate call for the
    // HUD. With a null hud no link is made and the HUD is left as it is.
    if (hud) root.AddComponent<LinkedParts>().hidden.emplace_back(hud);
    // A canvas without SpokenMenus is accepted: the panel still works, but its title is not
    // registered. The component therefore has to be on the canvas before the first panel is made.
    if (auto* spoken = canvas.GetComponent<SpokenMenus>()) spoken->panels.push_back({&root, &heading});
    root.SetActive(false);
    return {.panel = &root, .title = &heading};
}

Text& PlayHud::Stat(Scene& scene, GameObject& panel, const std::string& name, const std::string& caption,
                    float column) {
    // Column -1 gives x = -180 and column 1 gives 180. With labels 320 wide the left figure spans
    // -340 to -20 and the right one 20 to 340, so two figures stay 40 units apart and inside the
    // 760-unit card.
    const float x = column * PanelCard::kStatColumnX;
    UiKit::Label(scene, panel, name + "Caption", caption,
                 {.anchor = kCentre, .position = {x, PanelCard::kStatCaptionY}, .size = {320, 36}},
                 {.fontSize = 24, .color = {0.8f, 0.82f, 0.85f, 1}});
    return UiKit::Label(scene, panel, name, "0",
                        {.anchor = kCentre, .position = {x, PanelCard::kStatValueY}, .size = {320, 52}},
                        {.fontSize = 44, .bold = true});
}

// The two labels meet around the centre: the caption's pivot is its right edge at -10 and the
// value's is its left edge at 10. The gap stays 20 units however many digits the value has,
// because it grows to the right.
Text& PlayHud::CoinsRow(Scene& scene, GameObject& panel) {
    UiKit::Label(scene, panel, "CoinsCaption", "Coins earned",
                 {.anchor = kCentre, .position = {-10, PanelCard::kCoinsY}, .size = {300, 40}, .pivot = {1, 0.5f}},
                 {.fontSize = 26, .alignment = TextAnchor::MiddleRight, .color = {0.8f, 0.82f, 0.85f, 1}});
    return UiKit::Label(
        scene, panel, "CoinsValue", "0",
        {.anchor = kCentre, .position = {10, PanelCard::kCoinsY}, .size = {300, 40}, .pivot = {0, 0.5f}},
        {.fontSize = 30, .alignment = TextAnchor::MiddleLeft, .color = kTitleGold, .bold = true});
}

// parts.match must be set before the call, as it is dereferenced at once; parts.shooter may be
// null. Fills in parts.canvas, parts.hud and parts.caption for the builders that come after.
void PlayHud::Build(Scene& scene, PlayScene::Parts& parts) {
    GameController& match = *parts.match;
    Canvas& canvas = UiKit::MakeCanvas(scene, "Canvas");
    GameObject& root = canvas.gameObject();
    UiKit::MakeEventSystem(scene);
    root.AddComponent<SpokenMenus>();  // the panels below say their titles
    match.canvasRect = &canvas.rectTransform();
    parts.canvas = &root;

    // In-match HUD: hidden until play starts.
    RectTransform& hud = UiKit::Stretch(scene, root, "GameUI");
    GameObject& gameUi = hud.gameObject();
    match.GameUI = &gameUi;
    parts.hud = &gameUi;
    match.Player_Name = &UiKit::Label(scene, gameUi, "Player_Name", "",
                                      {.anchor = {0, 1}, .position = {20, -20}, .size = {400, 40}, .pivot = {0, 1}},
                                      {.fontSize = 26, .alignment = TextAnchor::UpperLeft});
    // The pad's Start pauses and resumes, its Y switches the view.
    Button& pauseButton =
        UiKit::MakeButton(scene, gameUi, "PauseButton", "II",
                          {.anchor = {1, 1}, .position = {-20, -20}, .size = {70, 70}, .pivot = {1, 1}},
                          Call(match, &GameController::TogglePause));
    pauseButton.padShortcut = GamepadButton::Start;
    UiKit::AddIcon(scene, pauseButton, SpriteKind::PauseIcon, UiKit::IconPlace::Alone);
    // Pause covers 20 to 90 units from the right edge, and this button's right edge is at 110,
    // which leaves 20 units between them.
    Button& viewButton =
        UiKit::MakeButton(scene, gameUi, "ViewButton", "View",
                          {.anchor = {1, 1}, .position = {-110, -20}, .size = {110, 70}, .pivot = {1, 1}},
                          Call(match, &GameController::SwitchViewMode));
    viewButton.padShortcut = GamepadButton::Y;
    UiKit::AddIcon(scene, viewButton, SpriteKind::ViewIcon, UiKit::IconPlace::Alone);

    parts.caption = &UiKit::Stretch(scene, root, "SpeechCaption").gameObject();

    // The hint shown for a few seconds after every shot: a raised hand beside "wait", in one row low in the
    // middle, above the band a bottom banner takes.
    Image& stop = UiKit::Panel(
        scene, gameUi, "Stop_Play_Image",
        {.anchor = {0.5f, 0}, .position = {0, kHintBottom}, .size = kHintSize, .pivot = {0.5f, 0}}, {0, 0, 0, 0.55f});
    // The hint lies over the play area, so neither it nor the hand may take a press meant for the
    // game.
    stop.raycastTarget = false;
    // A square as wide as the row is high is kept at the left for the hand. With a 400 x 50 row
    // the text is 350 wide and shifted 25 right, spanning -150 to 200; the 42-unit hand is centred
    // at -175, and being 8 units smaller it sits 4 above the row's bottom.
    const float handRoom = kHintSize.y;
    UiKit::Label(scene, stop.gameObject(), "Text", "Wait for the next arrow",
                 {.anchor = kCentre, .position = {handRoom * 0.5f, 0}, .size = kHintSize - Vector2(handRoom, 0)},
                 {.fontSize = kHintFont});
    // The hand is a sibling of the hint's row, not its child, so each has to be switched on and
    // off separately.
    Image& hand = UiKit::Panel(scene, gameUi, "HandImage",
                               {.anchor = {0.5f, 0},
                                .position = {(handRoom - kHintSize.x) * 0.5f, kHintBottom + 4},
                                .size = {handRoom - 8, handRoom - 8},
                                .pivot = {0.5f, 0}},
                               Color::White());
    hand.sprite = ShapeBitmaps::ToSprite("HandImage", ShapeBitmaps::Hand());
    hand.raycastTarget = false;
    stop.gameObject().SetActive(false);
    hand.gameObject().SetActive(false);
    if (Shooter* shooter = parts.shooter) {
        shooter->Stop_Play_Image = &stop.gameObject();
        shooter->HandImage = &hand.gameObject();
    }

    GameObject& pause = *Panel(scene, root, "PanelPause", "Paused", &gameUi).panel;
    Button& resume = CardButton(scene, pause, "Resume", "Resume", {0, 105}, Call(match, &GameController::TogglePause));
    resume.isBackButton = true;
    // Start is also the HUD's pause button, and both call TogglePause. The HUD is hidden while
    // this panel shows, so the same pad button pauses and then resumes.
    resume.padShortcut = GamepadButton::Start;
    CardButton(scene, pause, "Restart", "Restart", {-PanelCard::kPairX, 15}, Call(match, &GameController::Restart));
    CardButton(scene, pause, "Menu", "Menu", {PanelCard::kPairX, 15}, Call(match, &GameController::LoadMenu));
    UiKit::Label(scene, pause, "SensitivityLabel", "Sensitivity",
                 {.anchor = kCentre, .position = {-250, -95}, .size = {220, 40}},
                 {.fontSize = 24, .alignment = TextAnchor::MiddleRight});
    Slider& sensitivity = UiKit::MakeSlider(scene, pause, "SensitivitySlider",
                                            {.anchor = kCentre, .position = {60, -95}, .size = {360, 24}}, 0.5f, 5.0f);
    // The new value is ignored because the method takes no argument; the match state is handed the
    // slider itself just below.
    sensitivity.onValueChanged.AddListener([ref = Ref<GameController>(&match)](float) {
        if (GameController* m = ref.Get()) m->UpdateSensivitySlider();
    });
    match.sensivitySlider = &sensitivity;
    match.PanelPause = &pause;

    // The complete panel's figures are the mode's: its builder adds them with Stat.
    GameObject& complete = *Panel(scene, root, "PanelComplete", "Match Over", &gameUi).panel;
    match.completeCoinsTxt = &CoinsRow(scene, complete);
    // Centres at -170 and 170 with buttons 300 wide leave 40 units between the pair and 60 to each
    // side of the card.
    CardButton(scene, complete, "Restart", "Play Again", {-PanelCard::kPairX, PanelCard::kButtonsY},
               Call(match, &GameController::Restart));
    CardButton(scene, complete, "Menu", "Menu", {PanelCard::kPairX, PanelCard::kButtonsY},
               Call(match, &GameController::LoadMenu));
    match.PanelComplete = &complete;

    GameObject& success = *Panel(scene, root, "Panel_Success", "Level Complete", &gameUi).panel;
    match.Good_Job_Text =
        &UiKit::Label(scene, success, "Good_Job_Text", "Good Job",
                      {.anchor = kCentre, .position = {0, PanelCard::kGreetingY}, .size = {720, 48}}, {.fontSize = 32});
    match.successCoinsTxt = &CoinsRow(scene, success);
    // Next Level has the upper row to itself, and the other two move to the lower one. The rows
    // are 90 units apart for buttons 70 high, so 20 units stay free between them.
    CardButton(scene, success, "Next", "Next Level", {0, PanelCard::kButtonsY},
               Call(match, &GameController::NextLevel));
    CardButton(scene, success, "Restart", "Restart", {-PanelCard::kPairX, PanelCard::kLowerButtonsY},
               Call(match, &GameController::Restart));
    CardButton(scene, success, "Menu", "Menu", {PanelCard::kPairX, PanelCard::kLowerButtonsY},
               Call(match, &GameController::LoadMenu));
    match.Panel_Success = &success;

    GameObject& fail = *Panel(scene, root, "Panel_Fail", "Level Failed", &gameUi).panel;
    match.failCoinsTxt = &CoinsRow(scene, fail);
    CardButton(scene, fail, "Restart", "Try Again", {-PanelCard::kPairX, PanelCard::kButtonsY},
               Call(match, &GameController::Restart));
    CardButton(scene, fail, "Menu", "Menu", {PanelCard::kPairX, PanelCard::kButtonsY},
               Call(match, &GameController::LoadMenu));
    match.Panel_Fail = &fail;

    // Parented to the canvas root rather than to the HUD, and made without Panel, so it has no
    // dimmer and opening it does not hide the HUD.
    Image& debug =
        UiKit::Panel(scene, root, "DebugButtonsPanel",
                     {.anchor = {0, 0}, .position = {20, 20}, .size = {260, 140}, .pivot = {0, 0}}, UiKit::kPanelColor);
    UiKit::MakeButton(scene, debug.gameObject(), "ClearData", "Clear Data",
                      {.anchor = kCentre, .position = {0, 0}, .size = {220, 60}},
                      Call(match, &GameController::ClearData));
    debug.gameObject().SetActive(false);
    match.DebugButtonsPanel = &debug.gameObject();
}

}  // namespace yc
