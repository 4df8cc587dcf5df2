/*
 * Ends a match when a draining bar runs out, or after the last arrow if time ran out first. Update
 * drains the bar on each in-game frame, while arrow events, received between OnEnable and
 * OnDisable, drive Hit, Fail and Throw. Hit and Fail both lead into ArrowCompleted, which spawns
 * the next arrow while time is left. Two flags govern the end: lastArrow says the time is up,
 * completed_ that the match has been ended. ResetData must run before play, as it spawns the first
 * arrow and reads the stored best.
 */
#include "game/match/ControllerTimeAttack.h"

#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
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
#include "game/match/SectorSet.h"
#include "game/shooting/AdaptiveCamera.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Shooter.h"
#include "game/shooting/Target.h"

namespace yc {

int ControllerTimeAttack::Env_No = 0;

namespace {

// Score thresholds of the bow's steps back, in the first-person view, and where it then stands.
struct DistanceStep {
    int above;
    float bowX;
};
// Keep these in ascending order: GoNextArrow walks the whole table and the last step passed
// decides where the bow stands.
constexpr DistanceStep kDistanceSteps[] = {{500, 34}, {1000, 44}, {1500, 54}};
constexpr int kSlowTargetAbove = 1000;
constexpr std::string_view kIncreaseDistance = "Increase Distance Of Bow";
constexpr std::string_view kTimeUp = "Time Attack : Time Up";

}  // namespace

std::span<const MessageEntry> ControllerTimeAttack::Messages() const {
    // Static, so the span returned below stays valid after the call.
    static constexpr MessageEntry table[] = {
        YC_MESSAGE(ControllerTimeAttack, ShowPanelStart),    YC_MESSAGE(ControllerTimeAttack, StartPlay),
        YC_MESSAGE(ControllerTimeAttack, wait_to_play),      YC_MESSAGE(ControllerTimeAttack, waittoplay),
        YC_MESSAGE(ControllerTimeAttack, ToggleNoShowAgain), YC_MESSAGE(ControllerTimeAttack, GoNextArrow),
        YC_MESSAGE(ControllerTimeAttack, UpdateAim),
    };
    return table;
}

// Each subscription needs its counterpart in OnDisable, or the event would go on holding this
// controller after it is switched off.
void ControllerTimeAttack::OnEnable() {
    Arrow::OnHit.Subscribe(this, &ControllerTimeAttack::Hit);
    Arrow::OnFail.Subscribe(this, &ControllerTimeAttack::Fail);
    Arrow::OnThrow.Subscribe(this, &ControllerTimeAttack::Throw);
    // The drawn number is used as it is; the distance mode maps its draw through the place's
    // distanceShows instead.
    Environment_Ins = Random::Range(0, Places::kCount);
    GameManager::Instance().Selected_Environment = Environment_Ins;
    Debug::Log("Time Mode Environment " + std::to_string(Environment_Ins));
}

void ControllerTimeAttack::OnDisable() {
    Arrow::OnHit.Unsubscribe(this, &ControllerTimeAttack::Hit);
    Arrow::OnFail.Unsubscribe(this, &ControllerTimeAttack::Fail);
    Arrow::OnThrow.Unsubscribe(this, &ControllerTimeAttack::Throw);
}

void ControllerTimeAttack::Start() {
    common_.FindVoice();
    ResetData();
    GameManager::Instance().isArrowStay = false;
}

// Sets up a fresh controller and does not restart a used one: comboScore, lastArrow, completed_
// and hitRecord are not cleared here and rely on their initial values.
void ControllerTimeAttack::ResetData() {
    common_.ReadLampDefaultColor();
    score = 0;
    if (Shooter* s = shooter.Get()) s->SpawnArrow(GetRandomPosInCollider(), kRules.firstArrowLifeSeconds);
    if (AdaptiveCamera* rig = AdaptiveCamera::instance.Get()) rig->CamFocusArrow();
    UpdateAim();
    HudLabel::SetNumber(scoreTxt.Get(), score);
    for (const Ref<Text>* pop : {&pop_t_aim, &pop_t_big_target, &pop_t_comboScore, &pop_t_targetScore})
        ModeCommon::HidePopUp(*pop);
    // Stays at the best from before the match while AddScore raises the stored one. Zero means
    // there was no earlier best, and then no record cue sounds.
    if (const IO* io = IO::data.Get()) lastRecord = io->bs_arcade;
    HudLabel::SetNumber(bestScoreTxt.Get(), lastRecord);
    HudLabel::SetNumber(My_Final_Best_Score.Get(), lastRecord);
}

// A missing bar counts as no time left, so the first throw is marked as the last arrow and the
// match ends through GameOver, not Update.
float ControllerTimeAttack::TimeLeft() const {
    const Image* bar = timeProgress.Get();
    return bar ? bar->fillAmount() : 0.0f;
}

void ControllerTimeAttack::Update() {
    AudioSource* clock = ClockSound.Get();
    const GameController* match = GameController::data.Get();
    if (!match || match->gameState != GameController::State::InGame) {
        // Paused, not started or over: the clock stands still with the bar.
        if (clock && clock->isPlaying()) clock->Pause();
        return;
    }
    Image* bar = timeProgress.Get();
    if (!bar) return;
    // With gameSpeed 10, a frame of 0.02 s takes 10 * 0.02 / 100 = 0.002 off the bar, so a full
    // bar lasts 10 s without hits.
    bar->SetFillAmount(bar->fillAmount() - gameSpeed * Time::deltaTime() / 100);
    if (bar->fillAmount() <= 0 && !lastArrow) {
        // Time is up: the match completes on this very frame, and the clock stays stopped.
        Debug::Log(kTimeUp);
        TimeUp();
        CompleteOnce();
        return;
    }
    if (!clock) return;
    // A paused clock is resumed first; Play follows only if that did not get it running.
    if (!clock->isPlaying()) clock->UnPause();
    if (!clock->isPlaying()) clock->Play();
    // 1 with a full bar, rising to 2 as it empties.
    clock->SetPitch(2 - bar->fillAmount());
}

void ControllerTimeAttack::CompleteOnce() {
    if (completed_) return;
    // Set before Complete is called, so a call that leads back here returns at once.
    completed_ = true;
    if (GameController* match = GameController::data.Get()) match->Complete();
}

void ControllerTimeAttack::TimeUp() {
    lastArrow = true;
    if (AudioSource* clock = ClockSound.Get()) clock->Stop();
}

// ---- Start panel -------------------------------------------------------------------------------

void ControllerTimeAttack::ShowPanelStart() {
    // When no start panel opens, play begins straight away.
    if (!common_.OpenStartPanel()) StartPlay();
}

void ControllerTimeAttack::StartPlay() {
    common_.BeginPlay();
    if (AudioSource* clock = ClockSound.Get()) clock->Play();
    if (Target* motion = common_.TargetMotion()) {
        motion->SetTargetMode(kTargetMode);
        motion->SetTargetSpeed(kTargetSpeed);
    }
}

void ControllerTimeAttack::wait_to_play() { common_.ShowPlayButton(); }

void ControllerTimeAttack::waittoplay() { ModeCommon::Unlock(); }

void ControllerTimeAttack::ToggleNoShowAgain() { common_.ToggleNoShowAgain(); }

// ---- Arrow events ------------------------------------------------------------------------------

void ControllerTimeAttack::Throw() {
    if (TimeLeft() <= 0 && !lastArrow) TimeUp();
}

// The bar is raised first, so ArrowCompleted already sees the time won when it decides on another
// arrow. With gameSpeed 10, a 10 adds 10 * 10 / 200 = 0.5 of the bar, which takes 5 s to drain.
// Once lastArrow is set, a hit still scores but brings no time back.
void ControllerTimeAttack::Hit(int targetScore, float /*distance*/) {
    // A hit buys targetScore / 2 seconds: the bar drains gameSpeed hundredths a second.
    if (!lastArrow)
        if (Image* bar = timeProgress.Get()) bar->SetFillAmount(bar->fillAmount() + gameSpeed * targetScore / 200);
    common_.CountHit(targetScore);
    // Hits of 8 and 9, a miss, then a 7 score 8 + 17 + 7 = 32.
    comboScore += targetScore;
    common_.RingScorePopUp(targetScore);
    common_.ComboPopUp(scoreTxt.Get(), comboScore);
    std::array<char, 32> spoken{};
    std::array<char, 32> shown{};
    common_.Say(HudLabel::Format(spoken, {}, targetScore, "seconds"),
                HudLabel::Format(shown, {}, targetScore, " seconds"));
    // Must come before ArrowCompleted, which copies the score to the complete panel.
    AddScore(comboScore);
    ArrowCompleted();
    common_.LockInput();
}

void ControllerTimeAttack::Fail() {
    // A miss breaks the run and costs no time.
    common_.CountMiss();
    comboScore = 0;
    common_.SayMiss();
    ArrowCompleted();
}

void ControllerTimeAttack::AddScore(int score_value) {
    score += score_value;
    HudLabel::SetNumber(scoreTxt.Get(), score);
    IO* io = IO::data.Get();
    // Compared with the stored best, which rises along with the score, so every later gain in the
    // same match is saved too.
    if (!io || score <= io->bs_arcade) return;
    // The best is the level mode's too, and it is kept the moment it rises: quitting now loses nothing.
    HudLabel::SetNumber(bestScoreTxt.Get(), score);
    HudLabel::SetNumber(My_Final_Best_Score.Get(), score);
    PlayerPrefs::SetInt(PrefKeys::kBestScore, score);
    io->bs_arcade = score;
    io->Save();
    if (lastRecord > 0 && !hitRecord) HitNewRecord();
}

void ControllerTimeAttack::ArrowCompleted() {
    if (completed_) {
        // An arrow still in the air at time-up: the match is over already, so its score only
        // reaches the complete panel (AddScore has kept the best).
        HudLabel::SetNumber(FinalScoreValue.Get(), score);
        return;
    }
    // Update's own time-up sets completed_ in the same call, so this branch serves a time-up
    // marked by a throw or an earlier landing.
    if (lastArrow)
        StartCoroutine(GameOver());
    else
        UpdateAim();
    HudLabel::SetNumber(FinalScoreValue.Get(), score);
    UpdateLamps();
    Invoke(ModeCommon::kNextArrowMessage, ModeCommon::kNextArrowSeconds);
    if (TimeLeft() > 0)
        if (Shooter* s = shooter.Get()) s->SpawnArrow(GetRandomPosInCollider(), arrowLifeTime);
    if (TimeLeft() <= 0 && !lastArrow) TimeUp();
    if (AdaptiveCamera* rig = AdaptiveCamera::instance.Get()) rig->CamFocusArrow();
}

// Update no longer ends the match once lastArrow is set, so this routine has to.
Coroutine ControllerTimeAttack::GameOver() {
    SetActive(Bow_Compound, false);
    co_await WaitForSeconds(kGameOverSeconds);
    CompleteOnce();
}

// ---- Common pieces -----------------------------------------------------------------------------

void ControllerTimeAttack::UpdateLamps() { common_.UpdateLamps(); }

void ControllerTimeAttack::SetBonusState(std::string_view /*bonusName*/, bool enable) { common_.SetBonusState(enable); }

void ControllerTimeAttack::HitSectorSprite(Image& sprite) { SectorSet::Light(sprite); }

// Moves the collider along world x only. Arrows already spawned stay where they are; the next
// random point is taken from the new place.
void ControllerTimeAttack::MoveSpawnTo(float x) {
    BoxCollider* spawn = spawnCollider.Get();
    if (!spawn) return;
    Vector3 p = spawn->transform().position();
    p.x = x;
    spawn->transform().SetPosition(p);
}

void ControllerTimeAttack::GoNextArrow() {
    const GameController* match = GameController::data.Get();
    if (!match || !match->fpvMode) {
        if (AdaptiveCamera* rig = AdaptiveCamera::instance.Get()) rig->CamFocusArrow();
        return;
    }
    if (AdaptiveCamera* rig = AdaptiveCamera::instance.Get()) rig->GotoFPV();
    // The next arrow is already nocked, so a new distance applies from the arrow after it.
    for (const DistanceStep& step : kDistanceSteps) {
        // The thresholds are exclusive: exactly 500 moves nothing. At 1200 the loop sets x to 34,
        // then 44, and skips the 1500 step.
        if (score <= step.above) continue;
        Debug::Log(kIncreaseDistance);
        MoveSpawnTo(step.bowX);
    }
    if (score > kSlowTargetAbove)
        if (Target* motion = common_.TargetMotion()) motion->SetTargetSpeed(kSlowTargetSpeed);
}

Vector3 ControllerTimeAttack::GetRandomPosInCollider() const { return common_.RandomSpawnPoint(); }

void ControllerTimeAttack::UpdateAim() { common_.UpdateAim(); }

void ControllerTimeAttack::HitNewRecord() { common_.HitNewRecord(); }

}  // namespace yc
