/*
 * Plays one arcade level: a limited number of arrows to reach a required score. Awake takes the
 * level's row from kLevels and sets the arrow count, place, bow position and target; Start then
 * resets the match and spawns the first arrow. The arrow events call Hit and Fail, which book
 * score and arrows, and ArrowCompleted spawns the next arrow. Losing is decided in
 * UpdateArrowsCount and winning in Update, which polls the score. A win is paid through the
 * success panel or, if the match is left before that, by PayPendingWin.
 */
#include "game/match/ControllerArcade.h"

#include <charconv>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/assets/environments/Places.h"
#include "game/data/GameManager.h"
#include "game/data/IO.h"
#include "game/data/PrefKeys.h"
#include "game/match/GameController.h"
#include "game/match/HudLabel.h"
#include "game/shooting/AdaptiveCamera.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Shooter.h"

namespace yc {

namespace {

using Setup = ControllerArcade::TargetSetup;

// Rows stand in level order, because FindLevel uses the level less one as the index. The array's
// size is kLevelCount: a row too many does not compile, while a row too few leaves the last level
// with default values, so change both together.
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

constexpr float kCompleteSeconds = 3;   // success panel after the winning frame
constexpr float kGameOverSeconds = 2;   // fail panel after the last arrow
constexpr float kArrowLifeSeconds = 1;  // a landed arrow stays this long

// Runs at compile time for the assertion below, so a row whose environment Places::Valid rejects
// stops the build.
constexpr bool EveryLevelStandsInAPlace() {
    for (const ControllerArcade::Level& row : kLevels)
        if (!Places::Valid(row.environment)) return false;
    return true;
}
static_assert(EveryLevelStandsInAPlace(), "a level's environment is a row of the place table");

}  // namespace

// Levels count from 1: level 1 is index 0, while 0 or kLevelCount + 1 gives nullptr, which the
// caller must test for.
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

// Has to run before Start, whose ResetData copies startArrowsCount. For a level outside the table
// the title still shows its number, but nothing is applied and the fields keep their values.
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
    // Without a rig or an Animator the motion is skipped, but the target is still switched on.
    auto move = [&](const std::shared_ptr<AnimatorController>& motion) {
        if (!animator) return;
        animator->runtimeAnimatorController = motion;
        animator->speed = kMovingTargetSpeed;
    };
    // Each case switches its own target on and none switches the others off, so the scene has to
    // start with all three inactive. The pole serves two motions; the board sets none.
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

// The score, count and gameOverStarted must be set before UpdateArrowsCount(0): that call writes
// the label but also tests for the end, so a start count of 0 with points still required would
// start GameOver at once.
void ControllerArcade::ResetData() {
    currentArrowsCount = startArrowsCount;
    gameOverStarted = false;
    common_.ReadLampDefaultColor();
    score = 0;
    if (Shooter* s = shooter.Get()) s->SpawnArrow(common_.SpawnPosition(), kRules.firstArrowLifeSeconds);
    if (AdaptiveCamera* rig = AdaptiveCamera::instance.Get()) rig->CamFocusArrow();
    ResetSectors();
    UpdateArrowsCount(0);
    UpdateAim();
    HudLabel::SetNumber(scoreTxt.Get(), score);
    for (const Ref<Text>* pop : {&pop_t_arrow, &pop_t_aim, &pop_t_big_target, &pop_t_comboScore, &pop_t_targetScore})
        ModeCommon::HidePopUp(*pop);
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
        // Lets this run once; otherwise each frame of the 3 s wait would schedule another success
        // panel. The level is stored so that PayPendingWin pays the one that was won, even if
        // Selected_Level changes meanwhile.
        if (level_suc_int == 0) {
            Debug::Log("success");
            Invoke("Level_Complete_Call", kCompleteSeconds);
            level_suc_int = 1;
            wonLevel_ = GameManager::Instance().Selected_Level;
        }
    }
}

void ControllerArcade::LogAnimatorSpeed() {
    const GameObject* rig = Animatedtarget.Get();
    const Animator* animator = rig ? rig->GetComponent<Animator>() : nullptr;
    const float speed = animator ? animator->speed : 0.0f;
    // The line is formatted again only when the speed changes, so logging it every frame costs no allocation.
    if (speed != loggedSpeed_ || speedLineLength_ == 0) {
        // to_chars writes no terminating zero, so the length is kept beside the buffer. A failed
        // conversion leaves it 0, which makes the next frame try again.
        const auto [end, ec] = std::to_chars(speedLine_.data(), speedLine_.data() + speedLine_.size(), speed);
        speedLineLength_ = ec == std::errc() ? static_cast<int>(end - speedLine_.data()) : 0;
        loggedSpeed_ = speed;
    }
    Debug::Log(std::string_view(speedLine_.data(), static_cast<std::size_t>(speedLineLength_)));
}

// ---- Start panel -------------------------------------------------------------------------------

void ControllerArcade::ShowPanelStart() {
    if (!common_.OpenStartPanel()) StartPlay();
}

void ControllerArcade::StartPlay() { common_.BeginPlay(); }

void ControllerArcade::wait_to_play() { common_.ShowPlayButton(); }

void ControllerArcade::waittoplay() { ModeCommon::Unlock(); }

void ControllerArcade::ToggleNoShowAgain() { common_.ToggleNoShowAgain(); }

// ---- Arrow outcomes ----------------------------------------------------------------------------

void ControllerArcade::Hit(int targetScore, float /*distance*/) {
    common_.CountHit(targetScore);
    const bool paysArrows = common_.CollectSector(targetScore);
    score += targetScore;
    common_.RingScorePopUp(targetScore);
    common_.ComboPopUp(scoreTxt.Get());
    // The bonus must go in before the spent arrow comes off: on the last arrow the count goes 1,
    // 6, 5. The other way round it would touch 0 and, below the requirement, start GameOver with
    // five arrows still due.
    if (paysArrows) {
        UpdateArrowsCount(ModeCommon::kSectorBonusArrows);
        common_.ArrowsGainedPopUp(ModeCommon::kSectorBonusArrows, arrowsCountTxt.Get());
    }
    // Needed even when comboScore is 0, since it writes the label and checks the best score for
    // the ring points added above. The score must be complete before the arrow comes off: with 15
    // required, 8 scored and a last arrow worth 10, the test sees 18 and starts no GameOver.
    AddScore(comboScore);
    UpdateArrowsCount(-1);
    UpdateHItPointUI();
    ArrowCompleted();
    common_.LockInput();
}

void ControllerArcade::Fail() {
    UpdateArrowsCount(-1);
    common_.CountMiss();
    comboScore = 0;
    common_.MissLabel();
    ResetSectors();
    ArrowCompleted();
    common_.HideHitMarker();
}

void ControllerArcade::AddScore(int score_value) {
    score += score_value;
    HudLabel::SetNumber(scoreTxt.Get(), score);
    IO* io = IO::data.Get();
    // An equal score is no new best. Without IO the score and label still change, but nothing is
    // stored.
    if (!io || score <= io->bs_arcade) return;
    // The best score is shared with time attack and saved the moment it rises; the menu's
    // "BestScore" follows it, so the menu and the start panels show one best.
    PlayerPrefs::SetInt(PrefKeys::kBestScore, score);
    io->bs_arcade = score;
    io->Save();
    // lastRecord is the best read at reset. If it was 40, going from 38 to 45 reports a record; if
    // it was 0, the best is saved without a report.
    if (lastRecord > 0 && !hitRecord) HitNewRecord();
}

void ControllerArcade::UpdateArrowsCount(int deltaCount) {
    currentArrowsCount += deltaCount;
    HudLabel::SetNumber(arrowsCountTxt.Get(), currentArrowsCount);
    // Reaching the goal with the last arrow is a win, so the score is tested too. The flag keeps a
    // later call with the count still at 0 from starting a second GameOver.
    if (currentArrowsCount <= 0 && score < Required_Score && !gameOverStarted) {
        gameOverStarted = true;
        StartCoroutine(GameOver());
    }
}

Coroutine ControllerArcade::GameOver() {
    co_await WaitForSeconds(kGameOverSeconds);
    if (GameController* match = GameController::data.Get()) match->Level_Fail();
}

// Reads the arrow count, so the spent arrow has to be taken off first. With 15 required, a score
// of 15 still schedules the next-arrow message and 16 does not.
void ControllerArcade::ArrowCompleted() {
    UpdateAim();
    HudLabel::SetNumber(FinalScoreValue.Get(), score);
    if (currentArrowsCount > 0)
        if (Shooter* s = shooter.Get()) s->SpawnArrow(common_.SpawnPosition(), kArrowLifeSeconds);
    UpdateLamps();
    // Past the requirement the camera stays where it is; at it, it still moves to the new arrow.
    if (score <= Required_Score) Invoke(ModeCommon::kNextArrowMessage, ModeCommon::kNextArrowSeconds);
}

void ControllerArcade::Level_Complete_Call() {
    winPaid_ = true;  // by the success panel
    if (GameController* match = GameController::data.Get()) match->Level_Complete();
}

// Does nothing without a win or once it is paid. The flag is set before paying because
// OnApplicationQuit and OnDestroy can both come in one shutdown, and the second must find it set.
// PayWin is the way that needs no live GameController.
void ControllerArcade::PayPendingWin() {
    if (level_suc_int == 0 || winPaid_) return;
    winPaid_ = true;
    if (GameController* match = GameController::data.Get())
        match->PayWinOnce(wonLevel_);
    else
        GameController::PayWin(wonLevel_);
}

// The success panel comes 3 s after the goal; a quit (a closed window, a lost display, a
// signal) or a scene change in between still pays the win, before the store closes.
void ControllerArcade::OnApplicationQuit() { PayPendingWin(); }

void ControllerArcade::OnDestroy() { PayPendingWin(); }

// ---- Common pieces -----------------------------------------------------------------------------

void ControllerArcade::UpdateLamps() { common_.UpdateLamps(); }

// The bonus name is ignored; only the flag is passed on.
void ControllerArcade::SetBonusState(std::string_view /*bonusName*/, bool enable) { common_.SetBonusState(enable); }

void ControllerArcade::ResetSectors() { common_.ResetSectors(); }

void ControllerArcade::HitSectorSprite(Image& sprite) { SectorSet::Light(sprite); }

void ControllerArcade::UpdateHItPointUI() { common_.MarkHit(); }

void ControllerArcade::GoNextArrow() { common_.GoNextArrow(); }

Vector3 ControllerArcade::GetRandomPosInCollider() const { return common_.RandomSpawnPoint(); }

void ControllerArcade::UpdateAim() { common_.UpdateAim(); }

void ControllerArcade::HitNewRecord() { common_.HitNewRecord(); }

void ControllerArcade::D_SwitchTargetUI() { common_.SwitchTargetUI(); }

void ControllerArcade::D_SwitchAimBonus() { common_.SwitchAimBonus(); }

void ControllerArcade::D_SwitchTargetBonus() { common_.SwitchTargetBonus(); }

}  // namespace yc
