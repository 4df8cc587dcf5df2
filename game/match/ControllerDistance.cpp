#include "game/match/ControllerDistance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "game/assets/environments/Places.h"
#include "game/data/GameManager.h"
#include "game/data/IO.h"
#include "game/data/PrefKeys.h"
#include "game/match/GameController.h"
#include "game/match/HudLabel.h"
#include "game/match/RingTier.h"
#include "game/shooting/AdaptiveCamera.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Shooter.h"
#include "game/shooting/Target.h"
#include "game/shooting/Transformer.h"

namespace yc {

namespace {

// The leading space parts the number from its unit.
constexpr std::string_view kMetres = " M";

// The environment drawn for a match: any place, shown as its row says (the autumn park as the moor and
// the marsh as the lakeside, so those two come twice as often).
int DrawEnvironment() { return Places::Of(Random::Range(0, Places::kCount)).distanceShows; }

}  // namespace

std::span<const MessageEntry> ControllerDistance::Messages() const {
    // Static, because the returned span only points at the table and must outlive the call.
    static constexpr MessageEntry table[] = {
        YC_MESSAGE(ControllerDistance, ShowPanelStart),    YC_MESSAGE(ControllerDistance, StartPlay),
        YC_MESSAGE(ControllerDistance, wait_to_play),      YC_MESSAGE(ControllerDistance, waittoplay),
        YC_MESSAGE(ControllerDistance, ToggleNoShowAgain), YC_MESSAGE(ControllerDistance, GoNextArrow),
        YC_MESSAGE(ControllerDistance, UpdateAim),         YC_MESSAGE(ControllerDistance, Dis_Anim_Start),
    };
    return table;
}

// Only x grows with the distance: 10 m gives (30, 6, 0) and 13 m gives (39, 6, 0).
Vector3 ControllerDistance::BowPosition(float metres) { return {metres * unitsPerMeter, kBowHeight, 0}; }

void ControllerDistance::OnEnable() {
    // Each subscription here has its counterpart in OnDisable; one without it would leave the
    // event calling a disabled controller.
    Arrow::OnHit.Subscribe(this, &ControllerDistance::Hit);
    Arrow::OnFail.Subscribe(this, &ControllerDistance::Fail);
    Environment_Ins = DrawEnvironment();
    GameManager::Instance().Selected_Environment = Environment_Ins;
    Debug::Log("Distance Mode Environment " + std::to_string(Environment_Ins));
}

void ControllerDistance::OnDisable() {
    Arrow::OnHit.Unsubscribe(this, &ControllerDistance::Hit);
    Arrow::OnFail.Unsubscribe(this, &ControllerDistance::Fail);
}

void ControllerDistance::Start() {
    common_.FindVoice();
    // Must come before the line that zeroes lastRecord: ResetData shows the stored best through
    // that field. The zero then keeps the lastRecord > 0 test in ArrowCompleted false.
    ResetData();
    lastRecord = 0;
    GameManager::Instance().isArrowStay = false;
}

int ControllerDistance::Tenths(float metres) {
    // Clamped, so a damaged record far out of range still compares as very far, never wraps.
    constexpr float kLimit = 1e8f;
    if (std::isnan(metres)) return 0;
    return static_cast<int>(std::lround(std::clamp(metres, -kLimit, kLimit) * 10.0f));
}

void ControllerDistance::SetDistanceTenths(int tenths) {
    distanceTenths_ = tenths;
    distance = static_cast<float>(tenths) / 10.0f;
}

void ControllerDistance::ResetData() {
    SetDistanceTenths(startDistance * 10);
    if (Shooter* s = shooter.Get()) s->SpawnArrow(BowPosition(distance), kRules.firstArrowLifeSeconds);
    lifes = startLifesCount;
    UpdateHearts();
    if (AdaptiveCamera* rig = AdaptiveCamera::instance.Get()) rig->CamFocusArrow();
    UpdateAim();
    HudLabel::SetNumber(distanceTxt.Get(), distance, HudLabel::Decimals::One, kMetres);
    if (GameObject* pop = pop_delta_hearts.Get()) pop->transform().SetLocalScale({0, 0, 0});
    for (const Ref<Text>* pop : {&pop_t_aim, &pop_t_big_target, &pop_t_targetScore}) ModeCommon::HidePopUp(*pop);
    if (IO* io = IO::data.Get()) {
        RecoverStoredBest(*io);
        lastRecord = io->bs_distance;
    }
    if (lastRecord > 0) ShowBest(lastRecord);
    PlayerPrefs::SetFloat(PrefKeys::kBestDistance, lastRecord > 0 ? lastRecord : static_cast<float>(startDistance));
    common_.ReadLampDefaultColor();
}

void ControllerDistance::RecoverStoredBest(IO& io) {
    // A best shown on the profile but missing from the save file (a crash between the two
    // once lost it there) is taken back, so the match does not write the smaller one over it.
    const float shown = PlayerPrefs::GetFloat(PrefKeys::kBestDistance, 0);
    constexpr float kFarthest = 1e6f;  // beyond any match: a damaged value, not a best
    if (!std::isfinite(shown) || shown > kFarthest) return;
    if (!(Tenths(shown) > Tenths(io.bs_distance) && Tenths(shown) > startDistance * 10)) return;
    io.bs_distance = static_cast<float>(Tenths(shown)) / 10.0f;
    io.Save();
}

void ControllerDistance::ShowBest(float best) {
    HudLabel::SetNumber(bestDistanceTxt.Get(), best, HudLabel::Decimals::One, kMetres);
    HudLabel::SetNumber(My_FinalBest_Score_Text.Get(), best, HudLabel::Decimals::General, kMetres);
}

// ---- Start panel -------------------------------------------------------------------------------

void ControllerDistance::ShowPanelStart() {
    // When no start panel opens, there is no button to wait for and play begins at once.
    if (!common_.OpenStartPanel()) StartPlay();
}

void ControllerDistance::StartPlay() {
    common_.BeginPlay();
    UpdateTargetMode();
}

void ControllerDistance::wait_to_play() { common_.ShowPlayButton(); }

void ControllerDistance::waittoplay() { ModeCommon::Unlock(); }

void ControllerDistance::ToggleNoShowAgain() { common_.ToggleNoShowAgain(); }

// ---- Arrow events ------------------------------------------------------------------------------

void ControllerDistance::Hit(int targetScore, float /*distance*/) {
    common_.CountHit(targetScore);
    if (RingTier::IsYellow(targetScore)) {
        // A 9 is worth one more life, a 10 two.
        const int gained = targetScore > 9 ? 2 : 1;
        // Lives are added before ArrowCompleted, which decides from lifes whether the match goes
        // on.
        lifes += gained;
        PopUpDeltaHeart(gained);
    }
    common_.RingScorePopUp(targetScore);
    // A 9 shot from 10 m adds 2.7 m, so the next bow stands at 12.7 m, x = 38.1.
    ArrowCompleted(static_cast<float>(targetScore) * kMetresPerPoint);
    // After ArrowCompleted, so that the spoken distance includes this hit.
    my_dis_call();
    common_.LockInput();
}

void ControllerDistance::Fail() {
    common_.CountMiss();
    common_.SayMiss();
    // The life goes before ArrowCompleted(0) tests it: with 3 lives and no gains, the third miss
    // leaves 0 and ends the match. The distance stays, so after a survived miss the bow returns to
    // the same spot.
    lifes -= 1;
    ArrowCompleted(0);
}

void ControllerDistance::ArrowCompleted(float deltaDistance) {
    // Counted in tenths of a metre, so no sum of hits drifts off the one decimal shown.
    SetDistanceTenths(distanceTenths_ + Tenths(deltaDistance));
    HudLabel::SetNumber(distanceTxt.Get(), distance, HudLabel::Decimals::One, kMetres);
    if (lifes <= 0)
        StartCoroutine(GameOver());
    else if (Shooter* s = shooter.Get())
        s->SpawnArrow(BowPosition(distance), kRules.firstArrowLifeSeconds);
    if (IO* io = IO::data.Get(); io && distanceTenths_ > Tenths(io->bs_distance)) {
        // Shown, stored and saved at once, as time attack keeps its best: a crash now loses nothing.
        ShowBest(distance);
        PlayerPrefs::SetFloat(PrefKeys::kBestDistance, distance);
        io->bs_distance = distance;
        io->Save();
        if (lastRecord > 0 && !hitRecord) HitNewRecord();
    }
    HudLabel::SetNumber(FinalScoreValue.Get(), distance, HudLabel::Decimals::General, kMetres);
    UpdateAim();
    UpdateLamps();
    UpdateHearts();
    UpdateTargetMode();
    Invoke(ModeCommon::kNextArrowMessage, ModeCommon::kNextArrowSeconds);
}

void ControllerDistance::my_dis_call() {
    std::array<char, 48> spoken{};
    std::array<char, 48> shown{};
    common_.Say(HudLabel::Format(spoken, distance, HudLabel::Decimals::General, "meters"),
                HudLabel::Format(shown, distance, HudLabel::Decimals::General, " meters"));
}

void ControllerDistance::UpdateHearts() {
    HudLabel::SetNumber(My_Lifes_Text.Get(), lifes);
    // One heart a life, as far as the scene has hearts; the count beside them is always exact.
    for (std::size_t i = 0; i < Hearts.size(); ++i) SetActive(Hearts[i], static_cast<int>(i) < lifes);
}

void ControllerDistance::PopUpDeltaHeart(int delta) {
    GameObject* pop = pop_delta_hearts.Get();
    if (!pop) return;
    if (Text* label = pop->GetComponentInChildren<Text>()) {
        std::array<char, 32> line{};
        SetText(label, HudLabel::Format(line, delta > 0 ? "+" : "-", std::abs(delta), "Shots"));
    }
    pop->transform().SetLocalEulerAngles({0, 0, -180});
    if (Transformer* tween = pop->GetComponent<Transformer>()) {
        tween->ScalePunch({1, 1, 1}, 0.75f, 1, 1.5f, 0);
        tween->RotateAdd({0, 0, 180}, 0.75f, 0);
    }
}

void ControllerDistance::UpdateTargetMode() {
    // Only the speed: the target keeps the motion the scene starts it in.
    if (Target* motion = common_.TargetMotion())
        motion->SetTargetSpeed(distance <= kSlowBelowMetres ? kSlowSpeed : kFastSpeed);
}

void ControllerDistance::Dis_Anim_Start() {
    if (GameObject* block = target_block.Get())
        if (TweenAnimation* tween = block->GetComponent<TweenAnimation>()) tween->SetEnabled(true);
}

Coroutine ControllerDistance::GameOver() {
    Debug::Log("Distance Mode : End Of Game");
    co_await WaitForSeconds(kGameOverSeconds);
    // Looked up after the wait, so a controller that has gone in the meantime is skipped.
    if (GameController* match = GameController::data.Get()) match->Complete();
}

// ---- Common pieces -----------------------------------------------------------------------------

void ControllerDistance::UpdateLamps() { common_.UpdateLamps(); }

// The name has no effect: the call does the same whichever bonus it names.
void ControllerDistance::SetBonusState(std::string_view /*bonusName*/, bool enable) { common_.SetBonusState(enable); }

void ControllerDistance::GoNextArrow() { common_.GoNextArrow(); }

void ControllerDistance::UpdateAim() { common_.UpdateAim(); }

void ControllerDistance::HitNewRecord() { common_.HitNewRecord(); }

}  // namespace yc
