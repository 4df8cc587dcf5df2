#pragma once
// The match state of a play scene: start-up, in game, paused, complete; the
// isPlaying flag that gates input, aim and camera; the HUD and end panels; the
// end-of-match bookkeeping (save, coins, unlocked level, interstitial request);
// the scene changes the panels offer; and the view switch.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace yc {

class GameObject;
class RectTransform;
class Shooter;
class Slider;
class Text;

class GameController : public Behaviour {
public:
    enum class State { InGame = 0, Paused = 1, Complete = 2, StartUp = 3 };
    static constexpr int kLevelCoins = 100;  // paid for every completed level

    static Ref<GameController> data;

    Ref<GameObject> GameUI;
    Ref<GameObject> PanelPause;
    Ref<GameObject> PanelComplete;
    Ref<GameObject> Panel_Success;
    Ref<GameObject> Panel_Fail;
    Ref<GameObject> DebugButtonsPanel;
    Ref<Shooter> shooter;
    Ref<Slider> sensivitySlider;
    Ref<RectTransform> canvasRect;
    Ref<Text> Player_Name;
    Ref<Text> Good_Job_Text;
    // The mode's start panel: closed when an end panel opens, so one panel shows at a time.
    Ref<GameObject> startPanel;
    // "Coins earned" on the end panels; each panel that has one shows what that ending paid.
    Ref<Text> successCoinsTxt;
    Ref<Text> failCoinsTxt;
    Ref<Text> completeCoinsTxt;

    bool isPlaying = false;
    State gameState = State::StartUp;
    bool fpvMode = false;  // written only by the camera rig
    int counter_c = 0;

    void StartPlay();
    void Complete();
    void Level_Complete();
    // A won level's pay: the coins and the unlocked level in one change, then the save file.
    // Once a match, whether the success panel or a quit before it comes first.
    void PayWinOnce(int level);
    // The pay itself, for a match whose controller is already gone.
    static void PayWin(int level);
    void Level_Fail();
    void TogglePause();
    Vector2 WorldToCanvasPosition(const Vector3& position) const;
    void Restart();
    void NextLevel();
    void LoadMenu();
    void Load_Shop();
    void SwitchViewMode();
    void UpdateSensivitySlider();
    void ToggleDebugPanel();
    void ClearData();

    void Awake() override;
    void Start() override;
    void Update() override;
    std::span<const MessageEntry> Messages() const override;

private:
    void RequestInterstitial();
    bool winPaid_ = false;
    // Opens an end panel and closes every other panel of the match, the start panel included.
    void ShowEndPanel(const Ref<GameObject>& panel);
    // A match over with no win (a mode's end, a lost level): its panel with no coins, the game-over cue,
    // the records saved and an interstitial asked for.
    void EndWithoutWin(const Ref<GameObject>& panel, const Ref<Text>& coins);
    static void ShowCoinsEarned(const Ref<Text>& label, int coins);
};

}  // namespace yc
