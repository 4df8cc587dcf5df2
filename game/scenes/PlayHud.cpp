#include "game/scenes/PlayHud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/match/GameController.h"
#include "game/scenes/UiKit.h"
#include "game/shooting/Shooter.h"

namespace yc {

std::function<void()> PlayHud::Call(GameController& match, void (GameController::*method)()) {
    return [ref = Ref<GameController>(&match), method] {
        if (GameController* m = ref.Get()) (m->*method)();
    };
}

GameObject& PlayHud::EndPanel(Scene& scene, GameObject& canvas, const char* name, const char* title) {
    Image& panel = UiKit::FullPanel(scene, canvas, name, UiKit::kPanelColor);
    UiKit::Label(scene, panel.gameObject(), "Title", title, {{0.5f, 0.5f}, {0, 170}, {900, 90}}, 64,
                 TextAnchor::MiddleCenter, {1.0f, 0.86f, 0.45f, 1}, true);
    return panel.gameObject();
}

void PlayHud::Build(Scene& scene, PlayScene::Parts& parts) {
    GameController& match = *parts.match;
    Canvas& canvas = UiKit::MakeCanvas(scene, "Canvas");
    GameObject& root = canvas.gameObject();
    UiKit::MakeEventSystem(scene);
    match.canvasRect = &canvas.rectTransform();
    parts.canvas = &root;

    // In-match HUD: hidden until play starts.
    RectTransform& hud = UiKit::Stretch(scene, root, "GameUI");
    GameObject& gameUi = hud.gameObject();
    match.GameUI = &gameUi;
    parts.hud = &gameUi;
    match.Player_Name = &UiKit::Label(scene, gameUi, "Player_Name", "", {{0, 1}, {20, -20}, {400, 40}, {0, 1}}, 26,
                                      TextAnchor::UpperLeft);
    UiKit::MakeButton(scene, gameUi, "PauseButton", "II", {{1, 1}, {-20, -20}, {70, 70}, {1, 1}},
                      Call(match, &GameController::TogglePause));
    UiKit::MakeButton(scene, gameUi, "ViewButton", "View", {{1, 1}, {-110, -20}, {110, 70}, {1, 1}},
                      Call(match, &GameController::SwitchViewMode));

    // The hint shown for a few seconds after every shot.
    Image& stop =
        UiKit::Panel(scene, gameUi, "Stop_Play_Image", {{0.5f, 0}, {0, 40}, {360, 50}, {0.5f, 0}}, {0, 0, 0, 0.45f});
    stop.raycastTarget = false;
    UiKit::Label(scene, stop.gameObject(), "Text", "Wait for the next arrow", {{0.5f, 0.5f}, {0, 0}, {360, 50}}, 22);
    Image& hand = UiKit::Panel(scene, gameUi, "HandImage", {{0.5f, 0}, {0, 100}, {48, 48}, {0.5f, 0}}, {1, 1, 1, 0.7f});
    hand.raycastTarget = false;
    stop.gameObject().SetActive(false);
    hand.gameObject().SetActive(false);
    if (Shooter* shooter = parts.shooter) {
        shooter->Stop_Play_Image = &stop.gameObject();
        shooter->HandImage = &hand.gameObject();
    }

    GameObject& pause = EndPanel(scene, root, "PanelPause", "Paused");
    UiKit::MakeButton(scene, pause, "Resume", "Resume", {{0.5f, 0.5f}, {0, 60}, {300, 70}},
                      Call(match, &GameController::TogglePause));
    UiKit::MakeButton(scene, pause, "Restart", "Restart", {{0.5f, 0.5f}, {-170, -40}, {300, 70}},
                      Call(match, &GameController::Restart));
    UiKit::MakeButton(scene, pause, "Menu", "Menu", {{0.5f, 0.5f}, {170, -40}, {300, 70}},
                      Call(match, &GameController::LoadMenu));
    UiKit::Label(scene, pause, "SensitivityLabel", "Sensitivity", {{0.5f, 0.5f}, {-260, -140}, {220, 40}}, 24,
                 TextAnchor::MiddleRight);
    Slider& sensitivity =
        UiKit::MakeSlider(scene, pause, "SensitivitySlider", {{0.5f, 0.5f}, {60, -140}, {360, 24}}, 0.5f, 5.0f);
    sensitivity.onValueChanged.AddListener([ref = Ref<GameController>(&match)](float) {
        if (GameController* m = ref.Get()) m->UpdateSensivitySlider();
    });
    match.sensivitySlider = &sensitivity;
    match.PanelPause = &pause;

    GameObject& complete = EndPanel(scene, root, "PanelComplete", "Match Over");
    UiKit::MakeButton(scene, complete, "Restart", "Play Again", {{0.5f, 0.5f}, {-170, -60}, {300, 70}},
                      Call(match, &GameController::Restart));
    UiKit::MakeButton(scene, complete, "Menu", "Menu", {{0.5f, 0.5f}, {170, -60}, {300, 70}},
                      Call(match, &GameController::LoadMenu));
    match.PanelComplete = &complete;

    GameObject& success = EndPanel(scene, root, "Panel_Success", "Level Complete");
    match.Good_Job_Text =
        &UiKit::Label(scene, success, "Good_Job_Text", "Good Job", {{0.5f, 0.5f}, {0, 80}, {900, 60}}, 40);
    UiKit::MakeButton(scene, success, "Next", "Next Level", {{0.5f, 0.5f}, {0, -40}, {300, 70}},
                      Call(match, &GameController::NextLevel));
    UiKit::MakeButton(scene, success, "Restart", "Restart", {{0.5f, 0.5f}, {-170, -140}, {300, 70}},
                      Call(match, &GameController::Restart));
    UiKit::MakeButton(scene, success, "Menu", "Menu", {{0.5f, 0.5f}, {170, -140}, {300, 70}},
                      Call(match, &GameController::LoadMenu));
    success.SetActive(false);
    match.Panel_Success = &success;

    GameObject& fail = EndPanel(scene, root, "Panel_Fail", "Level Failed");
    UiKit::MakeButton(scene, fail, "Restart", "Try Again", {{0.5f, 0.5f}, {-170, -40}, {300, 70}},
                      Call(match, &GameController::Restart));
    UiKit::MakeButton(scene, fail, "Menu", "Menu", {{0.5f, 0.5f}, {170, -40}, {300, 70}},
                      Call(match, &GameController::LoadMenu));
    fail.SetActive(false);
    match.Panel_Fail = &fail;

    Image& debug =
        UiKit::Panel(scene, root, "DebugButtonsPanel", {{0, 0}, {20, 20}, {260, 140}, {0, 0}}, UiKit::kPanelColor);
    UiKit::MakeButton(scene, debug.gameObject(), "ClearData", "Clear Data", {{0.5f, 0.5f}, {0, 0}, {220, 60}},
                      Call(match, &GameController::ClearData));
    debug.gameObject().SetActive(false);
    match.DebugButtonsPanel = &debug.gameObject();
}

}  // namespace yc
