#pragma once
// Two players on one device take turns with one bow, one arrow each: player 1 is the
// profile's player ("PlayerName"), player 2 is Player2. Each starts with 8 arrows; a hit adds
// its ring score to the shooter's total. Combo counters, lamps and sectors are shared, and
// a completed sector set gives the shooting player five arrows. When neither has an arrow
// left, a result panel names the winner or a draw. Nothing is saved and no coins are paid.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/match/MatchTypes.h"
#include "game/match/ModeCommon.h"

namespace yc {

class AnimatorController;
class BoxCollider;
class GameObject;
class Image;
class Shooter;
class Text;

class Controller1V1 : public Behaviour {
public:
    // What this mode has of the shared rules; ModeCommon checks the fields below against it.
    static constexpr const ModeRules& kRules = *MatchTypes::kTwoPlayer.rules;
    // Scene wiring.
    Ref<Shooter> shooter;
    Ref<GameObject> PanelStart;
    Ref<GameObject> target;  // the hit marker is measured in this object's frame
    int startArrowsCount = 0;
    int start2ArrowsCount = 0;
    int bonusTargetCombo = 3;
    int bonusAimCombo = 5;
    int bonusTargetLife = 3;
    int bonusAimLife = 3;
    Ref<Text> arrowsCountTxt;
    Ref<Text> arrows2CountTxt;
    Ref<Text> scoreTxt;
    Ref<Text> scoreP2Txt;
    Ref<Text> bestScoreTxt;     // not written in this mode
    Ref<Text> FinalScoreValue;  // always player 1's score
    Ref<Text> pop_t_comboScore;
    Ref<Text> pop_t_targetScore;
    Ref<Text> pop_t_arrow;
    Ref<Text> pop_t_aim;
    Ref<Text> pop_t_big_target;
    Ref<GameObject> arrowIcon;       // not touched by code
    Ref<BoxCollider> spawnCollider;  // where the bow stands, for both players
    Ref<GameObject> hitPointUI;
    std::array<Color, 5> colors{};  // not read in this mode
    std::vector<Ref<Image>> aimLamps;
    std::vector<Ref<Image>> targetLamps;
    Ref<Image> bonusTargetIcon;
    bool hitRecord = false;
    std::vector<std::string> Sectors;
    std::vector<Ref<Image>> sectorSprites;  // five, in slot order: white, black, blue, red, yellow
    Ref<Image> bonusAimIcon;
    Color lampDefaultColor{};

    // Match state.
    int currentArrowsCount = 0;
    int currentArrows2Count = 0;
    int score = 0;
    int scoreP2 = 0;
    int comboScore = 0;  // no rule raises it
    int comboHits = 0;
    int comboYellowHits = 0;
    int comboHits_bonusTarget = 0;
    bool bonusTargetActive = false;
    int bonusTargetThrows = 0;
    int comboHits_bonusAim = 0;
    bool bonusAimActive = false;
    int bonusAimThrows = 0;
    int lastRecord = 0;  // read at reset, not used

    Ref<GameObject> Animatedtarget;  // not touched by code in this mode
    std::shared_ptr<AnimatorController> Anim_Up_Down;
    std::shared_ptr<AnimatorController> Anim_Side_Pose;
    std::shared_ptr<AnimatorController> Anim_Front_Back;
    std::string VoiceName;
    Ref<Text> Arcade_Starting_Text;
    Ref<GameObject> Play_Button;
    Ref<Text> Objective_Title_Text;  // not written in this mode
    Ref<Text> Player_Turn_Text;
    Ref<GameObject> Panel_Game_Complete;  // the result panel
    Ref<Text> Winner_Name_text;
    Ref<Text> Good_Job_Text;
    Ref<Text> player1_name_score;
    Ref<Text> player2_name_score;
    Ref<Text> Complte_Score_P1;
    Ref<Text> Complte_Score_P2;
    Ref<Image> fade_img;
    bool playerturn1 = false;
    bool playerturn2 = false;
    Ref<GameObject> Player1_Column;  // each column's tween runs while it is that player's turn
    Ref<GameObject> Player2_Column;
    // Each column's title: the same names as the turn label and the result panel.
    Ref<Text> Player1_Title;
    Ref<Text> Player2_Title;
    int Environment_Ins = 0;

    static constexpr int kStartArrows = 8;
    static constexpr std::string_view kPlayerTwo = "Player2";
    // Player 1 when the profile has no name yet: the name the menu gives a new profile.
    static constexpr std::string_view kUnnamedPlayer = "Player";
    static constexpr float kResultSeconds = 2;  // the result panel after the last arrow

    // Start panel and play.
    void ShowPanelStart();
    void StartPlay();
    void wait_to_play();
    void waittoplay();
    void ToggleNoShowAgain();

    // Arrow events.
    void Hit(int targetScore, float distance);
    void Fail();

    void ResetData();
    void AddScore(int score_value);
    void AddScoreP2(int score_value);
    void UpdateArrowsCount(int deltaCount);
    void ArrowCompleted();
    void complete_game();
    void Fade();
    Coroutine FadeImage(bool fadeAway);
    Coroutine GameOver();  // present; nothing in this mode starts it

    void UpdateLamps();
    void SetBonusState(std::string_view bonusName, bool enable);
    void ResetSectors();
    void HitSectorSprite(Image& sprite);
    void UpdateHItPointUI();
    void GoNextArrow();
    Vector3 GetRandomPosInCollider() const;
    void UpdateAim();
    void HitNewRecord();

    // Debug panel.
    void D_SwitchTargetUI();
    void D_SwitchAimBonus();
    void D_SwitchTargetBonus();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    std::span<const MessageEntry> Messages() const override;

    // The profile's name ("PlayerName"), or kUnnamedPlayer when it is empty.
    static std::string PlayerOneName();

private:
    void ShowTurn();
    const Text* ShootersScoreLabel() const;
    const Text* ShootersArrowsLabel() const;

    std::string playerOneName_;
    std::string playerOneTurn_;  // "<name>'s Turn", made once so passing the turn costs nothing

    ModeCommon common_{*this, kRules, ModeCommon::FieldsOf(*this, Arcade_Starting_Text)};
};

}  // namespace yc
