#pragma once
// Distance: every hit moves the bow further back from the target, 0.3 m per ring point, and
// the match is measured in metres reached. Arrows are unlimited; lives are not: 3 at the
// start, one lost per miss, one gained for a 9 and two for a 10. No life left ends the match
// 2 s after the arrow that took the last one. The best distance is stored at once and shown;
// the voice says the distance after every hit.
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

class GameObject;
class IO;
class Image;
class Shooter;
class Target;
class Text;

class ControllerDistance : public Behaviour {
public:
    // What this mode has of the shared rules; ModeCommon checks the fields below against it.
    static constexpr const ModeRules& kRules = *MatchTypes::kDistance.rules;
    // Scene wiring.
    Ref<Shooter> shooter;
    Ref<GameObject> PanelStart;
    Ref<GameObject> target;               // its parent carries the Target motion
    int startDistance = 10;               // metres at the start of a match
    std::vector<Ref<GameObject>> Hearts;  // one shown per life left, in order
    int bonusTargetCombo = 3;
    int bonusAimCombo = 5;
    int bonusTargetLife = 3;
    int bonusAimLife = 3;
    Ref<Text> distanceTxt;
    Ref<Text> bestDistanceTxt;
    Ref<Text> FinalScoreValue;  // the distance on the complete panel, refreshed after every arrow
    Ref<Text> pop_t_targetScore;
    Ref<Text> pop_t_aim;
    Ref<Text> pop_t_big_target;
    Ref<GameObject> pop_delta_hearts;  // lives gained: a Transformer on it, a text on it or below it
    std::array<Color, 5> colors{};     // tier colours, yellow first
    std::vector<Ref<Image>> aimLamps;
    std::vector<Ref<Image>> targetLamps;  // at least one: its colour is the unlit colour
    Ref<Image> bonusTargetIcon;
    Ref<Image> bonusAimIcon;

    // Match state.
    int lifes = 0;
    static constexpr int startLifesCount = 3;
    static constexpr int unitsPerMeter = 3;  // world units per metre of distance
    Color lampDefaultColor{};
    float distance = 0;  // metres, always a whole number of tenths
    int comboHits = 0;
    int comboYellowHits = 0;
    int comboHits_bonusTarget = 0;
    bool bonusTargetActive = false;
    int bonusTargetThrows = 0;
    int comboHits_bonusAim = 0;
    bool bonusAimActive = false;
    int bonusAimThrows = 0;
    float lastRecord = 0;  // cleared on the first frame, so this mode never sounds the record cue
    bool hitRecord = false;
    bool lastArrow = false;  // not used in this mode
    Ref<Text> My_Lifes_Text;
    Ref<Text> My_FinalBest_Score_Text;
    Ref<Text> Distance_Starting_Text;
    std::string VoiceName;
    Ref<GameObject> Play_Button;
    Ref<GameObject> target_block;  // carries a position tween that Dis_Anim_Start switches on
    int Environment_Ins = 0;

    static constexpr float kBowHeight = 6;  // the bow stands at (distance x 3, 6, 0)
    static constexpr float kMetresPerPoint = 0.3f;
    static constexpr float kSlowBelowMetres = 30;  // the target runs slowly up to here
    static constexpr float kSlowSpeed = 0.05f;
    static constexpr float kFastSpeed = 0.1f;
    static constexpr float kGameOverSeconds = 2;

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
    void ArrowCompleted(float deltaDistance);
    void my_dis_call();
    void UpdateHearts();
    void PopUpDeltaHeart(int delta);
    void UpdateTargetMode();
    void Dis_Anim_Start();
    Coroutine GameOver();

    void UpdateLamps();
    void SetBonusState(std::string_view bonusName, bool enable);
    void GoNextArrow();
    void UpdateAim();
    void HitNewRecord();

    // Where the bow stands for a distance in metres.
    static Vector3 BowPosition(float metres);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    std::span<const MessageEntry> Messages() const override;

private:
    static int Tenths(float metres);
    void SetDistanceTenths(int tenths);
    void RecoverStoredBest(IO& io);
    void ShowBest(float best);

    int distanceTenths_ = 0;  // distance is this over ten

    ModeCommon common_{*this, kRules, ModeCommon::FieldsOf(*this, Distance_Starting_Text)};
};

}  // namespace yc
