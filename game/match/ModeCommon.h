#pragma once
// The rules the four mode controllers share, written once: the start panel with its spoken
// briefing, combo counting and the lamps, sector collection, the pop-ups over a landed arrow,
// the hit marker, the one-second input lock, the camera step to the next arrow, the spawn
// point, the new-record cue, speech and the debug switches. A controller owns one, made from
// its own row of ModeRules and references to its own fields (the fields keep their names on
// each controller, and the scene fills them there); each of its handlers calls the steps
// below in its mode's order, with its own rules in between. So a fix to a shared rule is
// made here, once.
//
// The controller must outlive it (it is a member of that controller). Optional wiring is null
// for a mode whose rules row leaves that piece out: distance has no combo pop-up, no sectors,
// no spawn box.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/sdk/TextToSpeech.h"
#include "game/match/ComboCounter.h"
#include "game/match/ModeRules.h"
#include "game/match/SectorSet.h"
#include "game/match/StartPanel.h"

namespace yc {

class Behaviour;
class BoxCollider;
class GameObject;
class Image;
class Shooter;
class Target;
class Text;

class ModeCommon {
public:
    // References to the controller's own fields, by their names there.
    struct Fields {
        Ref<Shooter>& shooter;
        Ref<GameObject>& PanelStart;
        Ref<GameObject>& Play_Button;
        Ref<Text>& briefing;  // the mode's *_Starting_Text
        std::string& VoiceName;
        Ref<GameObject>& target;
        std::vector<Ref<Image>>& aimLamps;
        std::vector<Ref<Image>>& targetLamps;
        Color& lampDefaultColor;
        int& bonusAimCombo;     // hits in a row for the aim-combo cue
        int& bonusTargetCombo;  // yellow-tier hits in a row for the target-combo cue
        int& comboHits;
        int& comboYellowHits;
        int& comboHits_bonusAim;
        int& comboHits_bonusTarget;
        bool& bonusAimActive;
        bool& bonusTargetActive;
        bool& hitRecord;
        Ref<Text>& pop_t_targetScore;
        const std::array<Color, 5>* colors = nullptr;  // tier colours, yellow first
        Ref<Text>* pop_t_comboScore = nullptr;
        Ref<Text>* pop_t_arrow = nullptr;
        Ref<GameObject>* hitPointUI = nullptr;
        Ref<BoxCollider>* spawnCollider = nullptr;
        std::vector<std::string>* Sectors = nullptr;
        std::vector<Ref<Image>>* sectorSprites = nullptr;
    };

    ModeCommon(Behaviour& owner, const ModeRules& rules, Fields fields);

    // The fields of a controller by their names, checked against its rules row
    // (Controller::kRules); the pieces its mode lacks stay null.
    template <class Controller>
    static Fields FieldsOf(Controller& c, Ref<Text>& briefing);
    ModeCommon(const ModeCommon&) = delete;
    ModeCommon& operator=(const ModeCommon&) = delete;

    static constexpr float kLockSeconds = 1;       // input lock after a hit
    static constexpr float kNextArrowSeconds = 1;  // the camera goes to the next arrow
    static constexpr int kSectorBonusArrows = 5;
    static constexpr std::string_view kUnlockMessage = "waittoplay";
    static constexpr std::string_view kNextArrowMessage = "GoNextArrow";

    const ModeRules& rules() const { return rules_; }

    // When the scene wakes: finds the voice once, so speaking later costs no allocation.
    void FindVoice();

    // ---- Start panel --------------------------------------------------------------------
    // False when the help is skipped: the controller then starts play at once.
    bool OpenStartPanel();
    // The match state starts play; the panel closes.
    void BeginPlay();
    void ShowPlayButton();
    void ToggleNoShowAgain();
    // Input back on after the lock (the controller's "waittoplay").
    static void Unlock();

    // ---- A new match --------------------------------------------------------------------
    // The unlit lamp colour is the first target lamp's, as the scene made it.
    void ReadLampDefaultColor();
    // Pop-ups rest at scale zero until their tween grows them.
    static void HidePopUp(const Ref<Text>& popUp);
    void ResetSectors();

    // ---- A hit, in the order the controllers call them ----------------------------------
    // Counts the runs; the cues the mode has sound (bonus-open at the thresholds, applause on
    // a yellow-tier hit).
    void CountHit(int ringScore);
    // Marks the hit's sector; true when this hit completed all five (it pays five arrows).
    bool CollectSector(int ringScore);
    // The ring score rises over the landed arrow, read and coloured as the mode has it.
    void RingScorePopUp(int ringScore);
    // From the second hit of a run on, the combo pop-up flies to the score label. With a
    // run sum, it reads "+" and that sum; without, it keeps the scene's text.
    void ComboPopUp(const Text* scoreLabel, std::optional<int> runSum = std::nullopt);
    // "+5" flies to the arrows-left label.
    void ArrowsGainedPopUp(int arrows, const Text* arrowsLabel);
    void MarkHit();
    // Every hit ends with input off for a second.
    void LockInput();

    // ---- A miss -------------------------------------------------------------------------
    void CountMiss() { combo_.Reset(); }
    // "-1" is written over the arrow and placed, but not animated (the label keeps its scale).
    void MissLabel();
    void HideHitMarker();
    // Says the mode's miss line, if it has one.
    void SayMiss();

    // ---- Between arrows -----------------------------------------------------------------
    void UpdateLamps();
    void GoNextArrow();
    // The spawn box's position; the owner's when the scene has none.
    Vector3 SpawnPosition() const;
    // A uniform point of the spawn box's face towards the target (depth kept).
    Vector3 RandomSpawnPoint() const;
    // The extended aim follows the aim bonus (which no rule switches on).
    void UpdateAim();
    void HitNewRecord();
    // The Target motion on the target's parent; null when the scene has none.
    Target* TargetMotion() const;
    // Speaks a line with the mode's voice, captioned.
    void Say(std::string_view line);
    // Speaks one line and captions another (the words of a figure apart).
    void Say(std::string_view spoken, std::string_view shown);

    // ---- Bonus state and the debug panel ------------------------------------------------
    void SetBonusState(bool enable);
    void SwitchTargetUI();
    void SwitchAimBonus();
    void SwitchTargetBonus();

private:
    Behaviour& owner_;
    const ModeRules& rules_;
    Fields f_;
    ComboCounter combo_;
    std::optional<SectorSet> sectors_;
    StartPanel startPanel_;
    TextToSpeech::Voice voice_;
    bool voiceFound_ = false;
};

// Each optional piece is bound exactly when the controller's rules row says its mode has it: a
// row naming a piece the controller lacks, or a controller holding a piece its row leaves out,
// fails to build here instead of quietly switching the feature off.
#define YC_MODE_PIECE(flag, field)                                                                                    \
    static_assert(                                                                                                    \
        Rules.flag == requires { c.field; }, "the rules row's " #flag " and the controller's " #field " must agree"); \
    if constexpr (Rules.flag) f.field = &c.field;

template <class Controller>
ModeCommon::Fields ModeCommon::FieldsOf(Controller& c, Ref<Text>& briefing) {
    constexpr const ModeRules& Rules = Controller::kRules;
    Fields f{.shooter = c.shooter,
             .PanelStart = c.PanelStart,
             .Play_Button = c.Play_Button,
             .briefing = briefing,
             .VoiceName = c.VoiceName,
             .target = c.target,
             .aimLamps = c.aimLamps,
             .targetLamps = c.targetLamps,
             .lampDefaultColor = c.lampDefaultColor,
             .bonusAimCombo = c.bonusAimCombo,
             .bonusTargetCombo = c.bonusTargetCombo,
             .comboHits = c.comboHits,
             .comboYellowHits = c.comboYellowHits,
             .comboHits_bonusAim = c.comboHits_bonusAim,
             .comboHits_bonusTarget = c.comboHits_bonusTarget,
             .bonusAimActive = c.bonusAimActive,
             .bonusTargetActive = c.bonusTargetActive,
             .hitRecord = c.hitRecord,
             .pop_t_targetScore = c.pop_t_targetScore,
             .colors = &c.colors};
    YC_MODE_PIECE(comboPopUp, pop_t_comboScore)
    YC_MODE_PIECE(arrowPopUps, pop_t_arrow)
    YC_MODE_PIECE(sectors, hitPointUI)
    YC_MODE_PIECE(sectors, Sectors)
    YC_MODE_PIECE(sectors, sectorSprites)
    YC_MODE_PIECE(spawnBox, spawnCollider)
    return f;
}

#undef YC_MODE_PIECE

}  // namespace yc
