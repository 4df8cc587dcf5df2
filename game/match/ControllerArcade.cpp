#include "game/match/ControllerArcade.h"

#include <charconv>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/IO.h"
#include "game/frontend/SoundController.h"
#include "game/match/GameController.h"
#include "game/match/GameManager.h"
#include "game/match/HitPopUps.h"
#include "game/match/HudLabel.h"
#include "game/shooting/AdaptiveCamera.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Shooter.h"

namespace yc {

namespace {

using Setup = ControllerArcade::TargetSetup;

constexpr ControllerArcade::Level kLevels[ControllerArcade::kLevelCount] = {
    {3, 15, 0, 34, Setup::Board},              //  1
    {3, 20, 0, 34, Setup::Board},              //  2
    {4, 30, 4, 34, Setup::PoleUpAndDown},      //  3
    {5, 40, 0, 44, Setup::PoleUpAndDown},      //  4
    {5, 45, 4, 44, Setup::Board},              //  5
    {6, 50, 1, 44, Setup::StandSideToSide},    //  6
    {7, 60, 1, 44, Setup::Board},              //  7
    {8, 65, 5, 54, Setup::Board},              //  8
    {9, 70, 1, 54, Setup::Board},              //  9
    {10, 80, 5, 54, Setup::PoleUpAndDown},     // 10
    {6, 50, 2, 44, Setup::Board},              // 11
    {7, 60, 2, 54, Setup::PoleSideToSide},     // 12
    {8, 65, 2, 54, Setup::Board},              // 13
    {9, 70, 2, 54, Setup::Board},              // 14
    {10, 80, 2, 54, Setup::StandSideToSide},   // 15
    {6, 55, 3, 44, Setup::Board},              // 16
    {7, 65, 3, 54, Setup::Board},              // 17
    {8, 70, 6, 44, Setup::Board},              // 18
    {9, 80, 3, 54, Setup::PoleUpAndDown},      // 19
    {10, 90, 6, 54, Setup::StandSideToSide},   // 20
    {8, 70, 4, 44, Setup::Board},              // 21
    {10, 90, 5, 54, Setup::Board},             // 22
    {12, 110, 6, 64, Setup::Board},            // 23
    {14, 125, 5, 64, Setup::PoleUpAndDown},    // 24
    {15, 130, 6, 64, Setup::StandSideToSide},  // 25
};

constexpr float kLockSeconds = 1;       // input lock after a hit
constexpr float kNextArrowSeconds = 1;  // camera to the next arrow
constexpr float kCompleteSeconds = 3;   // success panel after the winning frame
constexpr float kGameOverSeconds = 2;   // fail panel after the last arrow
constexpr float kArrowLifeSeconds = 1;  // a landed arrow stays this long
constexpr int kSectorBonusArrows = 5;

}  // namespace

const ControllerArcade::Level* ControllerArcade::FindLevel(int level) {
    if (level < 1 || level > kLevelCount) return nullptr;
    return &kLevels[level - 1];
}

std::span<const MessageEntry> ControllerArcade::Messages() const {
    static constexpr MessageEntry table[] = {
        YC_MESSAGE(ControllerArcade, ShowPanelStart),      YC_MESSAGE(ControllerArcade, StartPlay),
        YC_MESSAGE(ControllerArcade, wait_to_play),        YC_MESSAGE(ControllerArcade, waittoplay),
        YC_MESSAGE(ControllerArcade, ToggleNoShowAgain),   YC_MESSAGE(ControllerArcade, GoNextArrow),
        YC_MESSAGE(ControllerArcade, Level_Complete_Call), YC_MESSAGE(ControllerArcade, UpdateAim),
        YC_MESSAGE(ControllerArcade, D_SwitchTargetUI),    YC_MESSAGE(ControllerArcade, D_SwitchAimBonus),
        YC_MESSAGE(ControllerArcade, D_SwitchTargetBonus),
    };
    return table;
}

void ControllerArcade::Awake() {
    const int level = GameManager::Instance().Selected_Level;
    if (Text* title = Objective_Title_Text.Get()) title->text = "Level " + std::to_string(level) + " Objective";
    if (const Level* row = FindLevel(level)) ApplyLevel(level, *row);
}

void ControllerArcade::ApplyLevel(int level, const Level& row) {
    Debug::Log("Current_Level is " + std::to_string(level));
    startArrowsCount = row.arrows;
    Required_Score = row.requiredScore;
    GameManager::Instance().Selected_Environment = row.environment;
    if (BoxCollider* spawn = spawnCollider.Get()) {
        Vector3 p = spawn->transform().position();
        p.x = row.bowX;
        spawn->transform().SetPosition(p);
    }
    Animator* animator = nullptr;
    if (GameObject* rig = Animatedtarget.Get()) animator = rig->GetComponent<Animator>();
    auto move = [&](const std::shared_ptr<AnimatorController>& motion) {
        if (!animator) return;
        animator->runtimeAnimatorController = motion;
        animator->speed = kMovingTargetSpeed;
    };
    switch (row.setup) {
        case TargetSetup::Board:
            SetActive(Target_Board, true);
            break;
        case TargetSetup::PoleUpAndDown:
            move(Anim_Up_Down);
            SetActive(Target_Pole, true);
            break;
        case TargetSetup::PoleSideToSide:
            move(Anim_Side_Pose);
            SetActive(Target_Pole, true);
            break;
        case TargetSetup::StandSideToSide:
            move(Anim_Side_Pose);
            SetActive(Target_stand, true);
            break;
    }
    if (level == 1) Debug::Log("ok");
}

void ControllerArcade::OnEnable() {
    Arrow::OnHit.Subscribe(this, &ControllerArcade::Hit);
    Arrow::OnFail.Subscribe(this, &ControllerArcade::Fail);
}

void ControllerArcade::OnDisable() {
    Arrow::OnHit.Unsubscribe(this, &ControllerArcade::Hit);
    Arrow::OnFail.Unsubscribe(this, &ControllerArcade::Fail);
}

void ControllerArcade::Start() {
    Debug::Log("Controller Arcade Starts");
    GameManager::Instance().isArrowStay = true;
    ResetData();
}

Vector3 ControllerArcade::SpawnPoint() const {
    if (const BoxCollider* spawn = spawnCollider.Get()) return spawn->transform().position();
    return transform().position();
}

void ControllerArcade::ResetData() {
    currentArrowsCount = startArrowsCount;
    gameOverStarted = false;
    if (!targetLamps.empty())
        if (const Image* first = targetLamps.front().Get()) lampDefaultColor = first->color;
    score = 0;
    if (Shooter* s = shooter.Get()) s->SpawnArrow(SpawnPoint(), kArrowLifeSeconds);
    if (AdaptiveCamera* rig = AdaptiveCamera::instance.Get()) rig->CamFocusArrow();
    ResetSectors();
    UpdateArrowsCount(0);
    if (Shooter* s = shooter.Get()) s->isAimExtended = bonusAimActive;
    HudLabel::SetNumber(scoreTxt.Get(), score);
    for (const Ref<Text>* pop : {&pop_t_arrow, &pop_t_aim, &pop_t_big_target, &pop_t_comboScore, &pop_t_targetScore})
        if (Text* t = pop->Get()) t->transform().SetLocalScale({0, 0, 0});
    if (const IO* io = IO::data.Get()) lastRecord = io->bs_arcade;
}

void ControllerArcade::Update() {
    LogAnimatorSpeed();
    if (shownRequiredScore_ != Required_Score) {
        HudLabel::SetNumber(Required_Score_Text.Get(), Required_Score);
        shownRequiredScore_ = Required_Score;
    }
    if (score >= Required_Score) {
        // Won: no more shooting from this frame on, the success panel once, 3 s later.
        if (GameController* match = GameController::data.Get()) match->isPlaying = false;
        if (level_suc_int == 0) {
            Debug::Log("success");
            Invoke("Level_Complete_Call", kCompleteSeconds);
            level_suc_int = 1;
        }
    }
}

void ControllerArcade::LogAnimatorSpeed() {
    const GameObject* rig = Animatedtarget.Get();
    const Animator* animator = rig ? rig->GetComponent<Animator>() : nullptr;
    const float speed = animator ? animator->speed : 0.0f;
    // The line is formatted again only when the speed changes, so logging it every frame costs no allocation.
    if (speed != loggedSpeed_ || speedLineLength_ == 0) {
        const auto [end, ec] = std::to_chars(speedLine_.data(), speedLine_.data() + speedLine_.size(), speed);
        speedLineLength_ = ec == std::errc() ? static_cast<int>(end - speedLine_.data()) : 0;
        loggedSpeed_ = speed;
    }
    Debug::Log(std::string_view(speedLine_.data(), static_cast<std::size_t>(speedLineLength_)));
}

// ---- Start panel -------------------------------------------------------------------------------

void ControllerArcade::ShowPanelStart() {
    if (startPanel_.IsSkipped()) {
        StartPlay();
        return;
    }
    // This mode leaves the Play button as the scene has it until the 2 s delay shows it.
    startPanel_.Open(*this, PanelStart.Get(), Play_Button.Get(), false, Arcade_Starting_Text.Get(), VoiceName);
}

void ControllerArcade::StartPlay() {
    if (GameController* match = GameController::data.Get()) match->StartPlay();
    StartPanel::Close(PanelStart.Get());
}

void ControllerArcade::wait_to_play() { StartPanel::ShowPlayButton(Play_Button.Get()); }

void ControllerArcade::waittoplay() {
    if (GameController* match = GameController::data.Get()) match->isPlaying = true;
}

void ControllerArcade::ToggleNoShowAgain() { startPanel_.ToggleNoShowAgain(); }

// ---- Arrow outcomes ----------------------------------------------------------------------------

void ControllerArcade::Hit(int targetScore, float /*distance*/) {
    const ComboCounter::HitCues cues = combo_.CountHit(targetScore, bonusAimCombo, bonusTargetCombo);
    if (cues.aimCombo) SetBonusState("aimBonus", true);
    if (cues.targetCombo) SetBonusState("targetBonus", true);
    if (cues.yellow)
        if (SoundController* sound = SoundController::data.Get()) sound->PlayApplauseSound();

    const bool paysArrows = sectors_.Hit(targetScore);
    if (paysArrows) SetBonusState("sectorBonus", true);

    score += targetScore;

    const Transform* tip = HitPopUps::ArrowTip(shooter.Get());
    if (Text* pop = pop_t_targetScore.Get()) {
        HudLabel::SetNumber(pop, targetScore, comboHits > 1 ? "+" : "");
        if (tip) HitPopUps::RingScore(*pop, tip->position());
    }
    if (comboHits > 1)
        if (Text* pop = pop_t_comboScore.Get(); pop && tip) HitPopUps::Combo(*pop, tip->position(), scoreTxt.Get());
    if (paysArrows) {
        UpdateArrowsCount(kSectorBonusArrows);
        if (Text* pop = pop_t_arrow.Get()) {
            HudLabel::SetNumber(pop, kSectorBonusArrows, "+");
            if (tip) HitPopUps::ArrowsGained(*pop, tip->position(), arrowsCountTxt.Get());
        }
    }
    AddScore(comboScore);
    UpdateArrowsCount(-1);
    UpdateHItPointUI();
    ArrowCompleted();

    // Input stays locked for a second after every hit.
    if (GameController* match = GameController::data.Get()) match->isPlaying = false;
    Invoke("waittoplay", kLockSeconds);
}

void ControllerArcade::Fail() {
    UpdateArrowsCount(-1);
    combo_.Reset();
    comboScore = 0;
    if (Text* pop = pop_t_arrow.Get()) {
        // Written and placed, but not animated: the label keeps its scale (zero after a reset).
        pop->text.assign("-1");
        if (const Transform* tip = HitPopUps::ArrowTip(shooter.Get())) HitPopUps::MissLabel(*pop, tip->position());
    }
    ResetSectors();
    ArrowCompleted();
    SetActive(hitPointUI, false);
}

void ControllerArcade::AddScore(int score_value) {
    score += score_value;
    HudLabel::SetNumber(scoreTxt.Get(), score);
    IO* io = IO::data.Get();
    if (!io || score <= io->bs_arcade) return;
    // The best score is shared with time attack and saved the moment it rises.
    io->bs_arcade = score;
    io->Save();
    if (lastRecord > 0 && !hitRecord) HitNewRecord();
}

void ControllerArcade::UpdateArrowsCount(int deltaCount) {
    currentArrowsCount += deltaCount;
    HudLabel::SetNumber(arrowsCountTxt.Get(), currentArrowsCount);
    if (currentArrowsCount <= 0 && score < Required_Score && !gameOverStarted) {
        gameOverStarted = true;
        StartCoroutine(GameOver());
    }
}

Coroutine ControllerArcade::GameOver() {
    co_await WaitForSeconds(kGameOverSeconds);
    if (GameController* match = GameController::data.Get()) match->Level_Fail();
}

void ControllerArcade::ArrowCompleted() {
    if (Shooter* s = shooter.Get()) s->isAimExtended = bonusAimActive;
    HudLabel::SetNumber(FinalScoreValue.Get(), score);
    if (currentArrowsCount > 0)
        if (Shooter* s = shooter.Get()) s->SpawnArrow(SpawnPoint(), kArrowLifeSeconds);
    UpdateLamps();
    // Past the requirement the camera stays where it is; at it, it still moves to the new arrow.
    if (score <= Required_Score) Invoke("GoNextArrow", kNextArrowSeconds);
}

void ControllerArcade::Level_Complete_Call() {
    if (GameController* match = GameController::data.Get()) match->Level_Complete();
}

// ---- Common pieces -----------------------------------------------------------------------------

void ControllerArcade::UpdateLamps() {
    ComboCounter::PaintLamps(targetLamps, comboHits_bonusTarget, lampDefaultColor);
    ComboCounter::PaintLamps(aimLamps, comboHits_bonusAim, lampDefaultColor);
}

void ControllerArcade::SetBonusState(std::string_view /*bonusName*/, bool enable) {
    // A bonus only sounds its cue; no rule switches the bonus flags on.
    if (!enable) return;
    if (SoundController* sound = SoundController::data.Get()) sound->PlayBonusOpen();
}

void ControllerArcade::ResetSectors() { sectors_.Reset(); }

void ControllerArcade::HitSectorSprite(Image& sprite) { SectorSet::Light(sprite); }

void ControllerArcade::UpdateHItPointUI() {
    GameObject* marker = hitPointUI.Get();
    const Transform* tip = HitPopUps::ArrowTip(shooter.Get());
    const GameObject* frame = target.Get();
    if (!marker || !tip || !frame) return;
    HitPopUps::HitMarker(*marker, *tip, frame->transform());
}

void ControllerArcade::GoNextArrow() {
    AdaptiveCamera* rig = AdaptiveCamera::instance.Get();
    const GameController* match = GameController::data.Get();
    if (!rig || !match) return;
    if (match->fpvMode)
        rig->GotoFPV();
    else
        rig->CamFocusArrow();
}

Vector3 ControllerArcade::GetRandomPosInCollider() const {
    const BoxCollider* spawn = spawnCollider.Get();
    if (!spawn) return transform().position();
    const Bounds b = spawn->bounds();
    return b.center +
           Vector3(Random::Range(-b.size().x / 2, b.size().x / 2), Random::Range(-b.size().y / 2, b.size().y / 2), 0);
}

void ControllerArcade::UpdateAim() {
    if (Shooter* s = shooter.Get()) s->isAimExtended = bonusAimActive;
}

void ControllerArcade::HitNewRecord() {
    if (SoundController* sound = SoundController::data.Get()) sound->PlayNewRecord();
    hitRecord = true;
}

void ControllerArcade::D_SwitchTargetUI() {
    GameObject* marker = hitPointUI.Get();
    if (!marker) return;
    Transform* parent = marker->transform().parent();
    if (!parent) return;
    parent->gameObject().SetActive(!marker->activeInHierarchy());
}

void ControllerArcade::D_SwitchAimBonus() {
    SetBonusState("aimBonus", !bonusAimActive);
    if (Shooter* s = shooter.Get()) s->isAimExtended = bonusAimActive;
}

void ControllerArcade::D_SwitchTargetBonus() { SetBonusState("targetBonus", !bonusTargetActive); }

}  // namespace yc
