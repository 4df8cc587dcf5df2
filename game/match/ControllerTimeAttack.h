#pragma once
// Time attack: unlimited arrows against a draining time bar. Every hit puts time back on
// the bar (half a second per ring point) and scores the running sum of the current run of
// hits, so 10, 10, 10 make 10 + 20 + 30; a miss breaks the run. The match is over when the
// bar is empty; an arrow still in the air then scores and ends it again 2 s after it lands.
// In the first-person view the bow steps back as the score passes 500, 1000 and 1500, and
// the target slows above 1000. The best score is the level mode's, saved the moment it rises.
#include <array>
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

class AudioSource;
class BoxCollider;
class GameObject;
class Image;
class Shooter;
class Target;
class Text;

class ControllerTimeAttack : public Behaviour {
public:
    // What this mode has of the shared rules; ModeCommon checks the fields below against it.
    static constexpr const ModeRules& kRules = *MatchTypes::kTimeAttack.rules;
    // Scene wiring.
    Ref<Shooter> shooter;
    Ref<GameObject> PanelStart;
    Ref<GameObject> target;    // its parent carries the Target motion
    float gameSpeed = 10;      // hundredths of a full bar drained per second of game time
    Ref<Image> timeProgress;   // the time bar: its fill amount (0..1) is the time left
    float arrowLifeTime = 1;   // seconds an arrow stays after landing, from the second arrow on
    int bonusTargetCombo = 3;  // yellow-tier hits in a row for the target-combo counter
    int bonusAimCombo = 5;     // hits in a row for the aim-combo counter
    int bonusTargetLife = 3;   // throws a bonus would last
    int bonusAimLife = 3;
    Ref<Text> scoreTxt;
    Ref<Text> bestScoreTxt;
    Ref<Text> FinalScoreValue;      // on the complete panel, refreshed after every arrow
    Ref<Text> My_Final_Best_Score;  // on the complete panel
    Ref<Text> pop_t_comboScore;
    Ref<Text> pop_t_targetScore;
    Ref<Text> pop_t_aim;
    Ref<Text> pop_t_big_target;
    Ref<BoxCollider> spawnCollider;  // the bow is placed at a random point of it
    std::array<Color, 5> colors{};   // tier colours, yellow first
    std::vector<Ref<Image>> aimLamps;
    std::vector<Ref<Image>> targetLamps;  // at least one: its colour is the unlit colour
    Ref<Image> bonusTargetIcon;
    Ref<Image> bonusAimIcon;
    Ref<AudioSource> ClockSound;  // the ticking clock; its pitch rises as the bar empties
    Color lampDefaultColor{};

    // Match state.
    int score = 0;
    int comboScore = 0;  // the ring scores of the current run of hits
    int comboHits = 0;
    int comboYellowHits = 0;
    int comboHits_bonusTarget = 0;
    bool bonusTargetActive = false;
    int bonusTargetThrows = 0;
    int comboHits_bonusAim = 0;
    bool bonusAimActive = false;
    int bonusAimThrows = 0;
    int lastRecord = 0;  // the stored best before this match
    bool hitRecord = false;
    bool lastArrow = false;  // the time is up: the arrow now on its way is the last one
    std::string VoiceName;
    Ref<Text> Time_Starting_Text;
    Ref<GameObject> Play_Button;
    Ref<GameObject> Bow_Compound;  // hidden once the last arrow has landed
    int Environment_Ins = 0;
    static int Env_No;  // not used

    static constexpr float kTargetSpeed = 0.1f;
    static constexpr float kSlowTargetSpeed = 0.05f;  // above 1000 points
    static constexpr int kTargetMode = 2;
    static constexpr float kGameOverSeconds = 2;

    // Start panel and play.
    void ShowPanelStart();
    void StartPlay();
    void wait_to_play();
    void waittoplay();
    void ToggleNoShowAgain();

    // Arrow events.
    void Throw();
    void Hit(int targetScore, float distance);
    void Fail();

    void ResetData();
    void AddScore(int score_value);
    void ArrowCompleted();
    Coroutine GameOver();

    void UpdateLamps();
    void SetBonusState(std::string_view bonusName, bool enable);
    void HitSectorSprite(Image& sprite);  // present, called by nothing in this mode
    void GoNextArrow();
    Vector3 GetRandomPosInCollider() const;
    void UpdateAim();
    void HitNewRecord();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    std::span<const MessageEntry> Messages() const override;

private:
    // A match ends once, whichever of time-up and the last arrow comes first.
    void CompleteOnce();
    void TimeUp();
    void MoveSpawnTo(float x);
    float TimeLeft() const;

    bool completed_ = false;

    ModeCommon common_{*this, kRules, ModeCommon::FieldsOf(*this, Time_Starting_Text)};
};

}  // namespace yc
