#pragma once
// The level mode: a campaign of 25 levels, each with its arrows, the score that wins
// it, its environment, where the bow stands and how the target is set up. The player
// shoots until the score reaches the requirement (won: the success panel 3 s later)
// or the arrows run out first (lost: the fail panel 2 s later). Hits count combos and
// sectors; five different tiers in a row pay five more arrows.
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
#include "game/data/Levels.h"
#include "game/match/MatchTypes.h"
#include "game/match/ModeCommon.h"

namespace yc {

class AnimatorController;
class BoxCollider;
class GameObject;
class Image;
class Shooter;
class Text;

class ControllerArcade : public Behaviour {
public:
    // What this mode has of the shared rules; ModeCommon checks the fields below against it.
    static constexpr const ModeRules& kRules = *MatchTypes::kLevel.rules;
    enum class TargetSetup { Board, PoleUpAndDown, PoleSideToSide, StandSideToSide };
    struct Level {
        int arrows;
        int requiredScore;
        int environment;  // written to GameManager::Selected_Environment
        float bowX;       // world x of spawnCollider; its y and z stay as the scene has them
        TargetSetup setup;
    };
    static constexpr int kLevelCount = Levels::kCount;
    // The level's row, or null for a number outside 1..25.
    static const Level* FindLevel(int level);
    static constexpr float kMovingTargetSpeed = 0.01f;

    // Scene wiring.
    Ref<Shooter> shooter;
    Ref<GameObject> PanelStart;
    Ref<GameObject> target;  // the hit marker is measured in this object's frame
    int startArrowsCount = 0;
    int bonusTargetCombo = 3;  // yellow-tier hits in a row for the target-combo cue
    int bonusAimCombo = 5;     // hits in a row for the aim-combo cue
    int bonusTargetLife = 3;   // throws a bonus would last
    int bonusAimLife = 3;
    Ref<Text> arrowsCountTxt;
    Ref<Text> scoreTxt;
    Ref<Text> bestScoreTxt;  // not written in this mode
    Ref<Text> FinalScoreValue;
    Ref<Text> pop_t_comboScore;
    Ref<Text> pop_t_targetScore;
    Ref<Text> pop_t_arrow;
    Ref<Text> pop_t_aim;
    Ref<Text> pop_t_big_target;
    Ref<GameObject> arrowIcon;
    Ref<BoxCollider> spawnCollider;  // where the bow stands
    Ref<GameObject> hitPointUI;      // the marker on the HUD target diagram
    std::array<Color, 5> colors{};   // tier colours; not read in this mode
    std::vector<Ref<Image>> aimLamps;
    std::vector<Ref<Image>> targetLamps;  // at least one: its colour is the unlit colour
    Ref<Image> bonusTargetIcon;
    bool hitRecord = false;  // the new-record cue has sounded in this match
    std::vector<std::string> Sectors;
    std::vector<Ref<Image>> sectorSprites;  // five, in slot order: white, black, blue, red, yellow
    Ref<Image> bonusAimIcon;
    Color lampDefaultColor{};

    // Match state.
    int currentArrowsCount = 0;
    int score = 0;
    int comboScore = 0;  // no rule of this mode raises it
    int comboHits = 0;
    int comboYellowHits = 0;
    int comboHits_bonusTarget = 0;
    bool bonusTargetActive = false;
    int bonusTargetThrows = 0;
    int comboHits_bonusAim = 0;
    bool bonusAimActive = false;
    int bonusAimThrows = 0;
    int lastRecord = 0;            // the stored best before this match
    bool gameOverStarted = false;  // the lose routine runs once per match, however many arrows land after

    Ref<GameObject> Animatedtarget;  // the moving target rig of the pole and stand set-ups
    std::shared_ptr<AnimatorController> Anim_Up_Down;
    std::shared_ptr<AnimatorController> Anim_Side_Pose;
    std::shared_ptr<AnimatorController> Anim_Front_Back;  // no level uses it
    int level_suc_int = 0;                                // 1 once the level's completion is scheduled
    std::string VoiceName;
    Ref<Text> Arcade_Starting_Text;
    Ref<GameObject> Play_Button;
    Ref<Text> Objective_Title_Text;
    int Required_Score = 100;  // the scene's value, kept for a level outside the table
    Ref<Text> Required_Score_Text;
    Ref<GameObject> Target_Board;
    Ref<GameObject> Target_Pole;
    Ref<GameObject> Target_stand;

    // Start panel and play.
    void ShowPanelStart();
    void StartPlay();
    void wait_to_play();
    void waittoplay();
    void ToggleNoShowAgain();

    // Arrow outcomes.
    void Hit(int targetScore, float distance);
    void Fail();

    void ResetData();
    void AddScore(int score_value);
    void UpdateArrowsCount(int deltaCount);
    void ArrowCompleted();
    void Level_Complete_Call();
    // The goal was reached and the success panel is still to come: pay the win now.
    void PayPendingWin();
    Coroutine GameOver();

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

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    std::span<const MessageEntry> Messages() const override;

private:
    bool winPaid_ = false;  // by the success panel, or at a quit or scene change before it
    int wonLevel_ = 0;      // the level whose goal was reached
    void ApplyLevel(int level, const Level& row);
    void LogAnimatorSpeed();

    ModeCommon common_{*this, kRules, ModeCommon::FieldsOf(*this, Arcade_Starting_Text)};
    int shownRequiredScore_ = -1;  // what Required_Score_Text last showed
    float loggedSpeed_ = -1;
    std::array<char, 32> speedLine_{};
    int speedLineLength_ = 0;
};

}  // namespace yc
