/*
 * Runs one match as a small state machine: Start sets StartUp, StartPlay moves to InGame,
 * TogglePause swaps InGame and Paused, and an ending sets Complete, after which a pause is
 * refused. isPlaying follows along: StartPlay sets it, a pause or an ending clears it. An ending
 * shows its panel and coins, sets the state, plays a sound, saves and asks for an interstitial; of
 * the endings, only Level_Complete also pays. The static data reference, set in Awake, is how code
 * outside the scene object reaches the match.
 */
#include "game/match/GameController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdRequests.h"
#include "game/ads/AdsManager_AdmobMediation.h"
#include "game/data/GameManager.h"
#include "game/data/IO.h"
#include "game/data/PrefKeys.h"
#include "game/data/SoundController.h"
#include "game/data/Wallet.h"
#include "game/match/HudLabel.h"
#include "game/match/SceneTable.h"
#include "game/shooting/AdaptiveCamera.h"
#include "game/shooting/Shooter.h"

namespace yc {

Ref<GameController> GameController::data;

std::span<const MessageEntry> GameController::Messages() const {
    // Static storage keeps the returned span valid after the call.
    static constexpr MessageEntry table[] = {
        YC_MESSAGE(GameController, StartPlay),
        YC_MESSAGE(GameController, Complete),
        YC_MESSAGE(GameController, Level_Complete),
        YC_MESSAGE(GameController, Level_Fail),
        YC_MESSAGE(GameController, TogglePause),
        YC_MESSAGE(GameController, Restart),
        YC_MESSAGE(GameController, NextLevel),
        YC_MESSAGE(GameController, LoadMenu),
        YC_MESSAGE(GameController, Load_Shop),
        YC_MESSAGE(GameController, SwitchViewMode),
        YC_MESSAGE(GameController, UpdateSensivitySlider),
        YC_MESSAGE(GameController, ToggleDebugPanel),
        YC_MESSAGE(GameController, ClearData),
    };
    return table;
}

void GameController::Awake() { data = this; }

void GameController::Start() {
    gameState = State::StartUp;
    SetActive(GameUI, false);
    SetActive(PanelPause, false);
    SetActive(PanelComplete, false);
    // Sent after the HUD and the pause and complete panels are hidden, so a start panel opened by
    // this message is not covered by them.
    gameObject().BroadcastMessage("ShowPanelStart");
    // Restart and the menu loads leave the time scale alone, so a match restarted from a pause,
    // where the scale is 0, gets its speed back here. 1.5 is the third-person speed; TogglePause
    // and SwitchViewMode use 1.0 in first person.
    Time::SetTimeScale(1.5f);
    // The saved value goes in without notifying, so filling the slider does not count as the
    // player moving it.
    if (Slider* s = sensivitySlider.Get())
        if (IO* io = IO::data.Get()) s->SetValueWithoutNotify(io->sensivity);
    if (Text* name = Player_Name.Get()) name->text = PlayerPrefs::GetString(PrefKeys::kPlayerName);
}

void GameController::Update() {
    if (Input::GetKeyDown("escape")) TogglePause();
    if (Input::GetKey("r")) Restart();
}

void GameController::RequestInterstitial() { AdRequests::Interstitial(); }

void GameController::StartPlay() {
    SetActive(GameUI, true);
    isPlaying = true;
    gameState = State::InGame;
}

void GameController::TogglePause() {
    // Before play there is nothing to pause, and after an ending a resume would set isPlaying
    // again behind the end panel.
    if (gameState == State::Complete || gameState == State::StartUp) return;
    isPlaying = !isPlaying;
    SetActive(PanelPause, !isPlaying);
    // Resuming has to rebuild the speed from the view, since pausing overwrote it with 0: 1.0 when
    // fpvMode is set, otherwise 1.5.
    Time::SetTimeScale(isPlaying ? (fpvMode ? 1.0f : 1.5f) : 0.0f);
    gameState = isPlaying ? State::InGame : State::Paused;
    if (!isPlaying) RequestInterstitial();
}

static void SaveRecords() {
    if (IO* io = IO::data.Get()) io->Save();
}

void GameController::ShowEndPanel(const Ref<GameObject>& panel) {
    // The panel being opened is skipped rather than closed and reopened, so one that is already
    // showing is not switched off on the way.
    for (const Ref<GameObject>* other : {&startPanel, &PanelPause, &PanelComplete, &Panel_Success, &Panel_Fail})
        if (other->Get() != panel.Get()) SetActive(*other, false);
    SetActive(panel, true);
}

void GameController::ShowCoinsEarned(const Ref<Text>& label, int coins) {
    // A win reads "+100"; an ending that paid nothing reads "0", without a sign.
    HudLabel::SetNumber(label.Get(), coins, coins > 0 ? "+" : "");
}

void GameController::EndWithoutWin(const Ref<GameObject>& panel, const Ref<Text>& coins) {
    ShowEndPanel(panel);
    ShowCoinsEarned(coins, 0);
    isPlaying = false;
    // Complete is what makes TogglePause return early from here on. winPaid_ is not touched,
    // because this ending pays nothing.
    gameState = State::Complete;
    if (SoundController* s = SoundController::data.Get()) s->PlayGameOver();
    SaveRecords();
    RequestInterstitial();
}

void GameController::Complete() { EndWithoutWin(PanelComplete, completeCoinsTxt); }

void GameController::Level_Complete() {
    // counter_c becomes 1 at the end of the first win, so a repeated call neither plays the
    // applause nor asks for an interstitial again.
    if (counter_c != 0) return;
    ShowEndPanel(Panel_Success);
    ShowCoinsEarned(successCoinsTxt, kLevelCoins);
    if (Text* t = Good_Job_Text.Get()) t->text = "Good Job " + PlayerPrefs::GetString(PrefKeys::kPlayerName);
    isPlaying = false;
    gameState = State::Complete;
    if (SoundController* s = SoundController::data.Get()) s->PlayWonApplauseSound();
    // winPaid_ is a separate guard from counter_c: if PayWinOnce was already called directly, the
    // panel still opens but no second payment is made.
    PayWinOnce(GameManager::Instance().Selected_Level);
    counter_c = 1;
    RequestInterstitial();
}

void GameController::PayWinOnce(int level) {
    if (winPaid_) return;
    // Set before paying, so a call that comes back here during the payment finds it already set.
    winPaid_ = true;
    PayWin(level);
}

void GameController::PayWin(int level) {
    SaveRecords();
    // The coins and the unlocked level are one change: a kill between them must not pay
    // without unlocking.
    PlayerPrefs::Batch win;
    Wallet::Add(kLevelCoins);
    // The stored level only rises. With 5 stored, winning level 3 again leaves 5, while winning
    // level 6 writes 6; with nothing stored the default 0 lets level 1 through. The coins above
    // are added in either case.
    if (PlayerPrefs::GetInt(PrefKeys::kUnlockLevel, 0) < level) PlayerPrefs::SetInt(PrefKeys::kUnlockLevel, level);
}

void GameController::Level_Fail() { EndWithoutWin(Panel_Fail, failCoinsTxt); }

void GameController::Restart() { SceneManager::LoadScene(SceneManager::GetActiveScene().name()); }

void GameController::NextLevel() {
    SceneManager::LoadScene(SceneTable::Name(SceneId::Menu));
    // The wish to go on is left on GameManager, not in a field here, because this controller
    // belongs to the scene being replaced. Load_Shop does the same with isShop.
    GameManager::Instance().NextLevel = true;
    if (AdsManager_AdmobMediation* ads = AdsManager_AdmobMediation::Instance.Get()) ads->HideBanners();
}

void GameController::LoadMenu() {
    SceneManager::LoadScene(SceneTable::Index(SceneId::Menu));
    if (AdsManager_AdmobMediation* ads = AdsManager_AdmobMediation::Instance.Get()) ads->HideBanners();
}

void GameController::Load_Shop() {
    SceneManager::LoadScene(SceneTable::Index(SceneId::Menu));
    GameManager::Instance().isShop = true;
    if (AdsManager_AdmobMediation* ads = AdsManager_AdmobMediation::Instance.Get()) ads->HideBanners();
}

void GameController::SwitchViewMode() {
    if (AdaptiveCamera* rig = AdaptiveCamera::instance.Get()) {
        if (fpvMode)
            rig->GotoTPV();
        else
            rig->GotoFPV();
    }
    // Read after the rig call because the rig, not this method, writes fpvMode; a value taken
    // earlier would give the speed of the view being left.
    Time::SetTimeScale(fpvMode ? 1.0f : 1.5f);
    if (Shooter* s = shooter.Get()) s->UpdateAim();
}

void GameController::UpdateSensivitySlider() {
    IO* io = IO::data.Get();
    Slider* slider = sensivitySlider.Get();
    // Both ends are needed: without the settings object there is nowhere to store the value, and
    // without the slider there is none to read.
    if (!io || !slider) return;
    io->sensivity = slider->value();
    io->Save();
}

void GameController::ToggleDebugPanel() {
    if (GameObject* panel = DebugButtonsPanel.Get()) panel->SetActive(!panel->activeInHierarchy());
}

void GameController::ClearData() {
    // Two stores are wiped: the IO records and the preferences, which hold the player's name and
    // the unlocked level. Fields of the running match keep their values.
    if (IO* io = IO::data.Get()) io->Clear();
    PlayerPrefs::DeleteAll();
}

Vector2 GameController::WorldToCanvasPosition(const Vector3& position) const {
    const Camera* camera = Camera::main();
    const RectTransform* canvas = canvasRect.Get();
    // The zero returned here is the canvas pivot itself, so callers cannot tell it from a real
    // point there.
    if (!camera || !canvas) return {0, 0};
    const Vector3 v = camera->WorldToViewportPoint(position);
    const Vector2 size = canvas->rect().size();
    const Vector2 pivot = canvas->pivot;
    // Viewport coordinates run from 0 to 1 across the view, so they are scaled to the canvas and
    // shifted to count from its pivot. On a canvas 800 wide with pivot 0.5, v.x = 0.75 gives 600 -
    // 400 = 200. The depth in v.z is dropped, so a point behind the camera has to be caught by the
    // caller.
    return {v.x * size.x - size.x * pivot.x, v.y * size.y - size.y * pivot.y};
}

}  // namespace yc
