/*
 * Runs a two-player match on top of ModeCommon, which does the combos, lamps, sectors, pop-ups and
 * start panel; the turn, two scores and two arrow counts are kept here. Start sets names and
 * counts, and ResetData spawns the first arrow. From then on Arrow::OnHit and Arrow::OnFail drive
 * the match: Hit or Fail books the result, then ArrowCompleted passes the turn and spawns the next
 * arrow, or schedules complete_game. The flags playerturn1 and playerturn2 pick whose fields and
 * labels are written, so an arrow's booking has to come before ArrowCompleted changes them.
 */
#include "game/match/Controller1V1.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "game/assets/environments/Places.h"
#include "game/data/GameManager.h"
#include "game/data/IO.h"
#include "game/data/PrefKeys.h"
#include "game/data/SoundController.h"
#include "game/match/GameController.h"
#include "game/match/HudLabel.h"
#include "game/match/SectorSet.h"
#include "game/shooting/AdaptiveCamera.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Shooter.h"

namespace yc {

namespace {

constexpr std::string_view kTurn = "'s Turn";
constexpr std::string_view kPlayerTwoTurn = "Player2's Turn";
constexpr float kFadeStartAlpha = 2;  // above 1 shows as opaque, so the fade holds black a moment

void EnableTween(const Ref<GameObject>& column, bool enable) {
    if (GameObject* c = column.Get())
        if (TweenAnimation* tween = c->GetComponent<TweenAnimation>()) tween->SetEnabled(enable);
}

}  // namespace

// Methods that can be called by name. ArrowCompleted schedules complete_game by its string, so a
// rename has to change that string too.
std::span<const MessageEntry> Controller1V1::Messages() const {
    static constexpr MessageEntry table[] = {
        YC_MESSAGE(Controller1V1, ShowPanelStart),    YC_MESSAGE(Controller1V1, StartPlay),
        YC_MESSAGE(Controller1V1, wait_to_play),      YC_MESSAGE(Controller1V1, waittoplay),
        YC_MESSAGE(Controller1V1, ToggleNoShowAgain), YC_MESSAGE(Controller1V1, GoNextArrow),
        YC_MESSAGE(Controller1V1, complete_game),     YC_MESSAGE(Controller1V1, Fade),
        YC_MESSAGE(Controller1V1, UpdateAim),         YC_MESSAGE(Controller1V1, D_SwitchTargetUI),
        YC_MESSAGE(Controller1V1, D_SwitchAimBonus),  YC_MESSAGE(Controller1V1, D_SwitchTargetBonus),
    };
    return table;
}

// The arrow events are static and are given this object, so each Subscribe needs its Unsubscribe
// in OnDisable. The place is drawn again at each enable.
void Controller1V1::OnEnable() {
    Arrow::OnHit.Subscribe(this, &Controller1V1::Hit);
    Arrow::OnFail.Subscribe(this, &Controller1V1::Fail);
    Environment_Ins = Places::TwoPlayerDraw(Random::Range(0, Places::TwoPlayerDrawCount()));
    GameManager::Instance().Selected_Environment = Environment_Ins;
    Debug::Log("1V1 Mode Environment " + std::to_string(Environment_Ins));
    Debug::Log("Selected Env Is : " + std::to_string(GameManager::Instance().Selected_Environment) + " , " +
               std::to_string(Environment_Ins));
}

void Controller1V1::OnDisable() {
    Arrow::OnHit.Unsubscribe(this, &Controller1V1::Hit);
    Arrow::OnFail.Unsubscribe(this, &Controller1V1::Fail);
}

std::string Controller1V1::PlayerOneName() {
    std::string name = PlayerPrefs::GetString(PrefKeys::kPlayerName);
    // An empty name would make the turn "'s Turn" and the winner "Winner is ".
    return name.empty() ? std::string(kUnnamedPlayer) : name;
}

// Names, start counts and playerturn1 must be set before ResetData: it copies the counts, and its
// UpdateArrowsCount writes nothing while both turn flags are false.
void Controller1V1::Start() {
    playerOneName_ = PlayerOneName();
    playerOneTurn_ = playerOneName_ + std::string(kTurn);
    SetText(Player1_Title, playerOneName_);
    SetText(Player2_Title, kPlayerTwo);
    // Takes room for the longer label once, so that either fits later: with the name "Player" they
    // have 13 and 14 characters, and 14 is reserved.
    if (Text* turn = Player_Turn_Text.Get()) turn->text.reserve(std::max(playerOneTurn_.size(), kPlayerTwoTurn.size()));
    SetText(Player_Turn_Text, playerOneTurn_);
    playerturn1 = true;
    startArrowsCount = kStartArrows;
    start2ArrowsCount = kStartArrows;
    // Written here because ResetData refreshes only the arrow label of the player whose turn it
    // is, player 1.
    HudLabel::SetNumber(arrows2CountTxt.Get(), start2ArrowsCount);
    ResetData();
}

void Controller1V1::ResetData() {
    currentArrowsCount = startArrowsCount;
    currentArrows2Count = start2ArrowsCount;
    common_.ReadLampDefaultColor();
    score = scoreP2 = 0;
    if (Shooter* s = shooter.Get()) s->SpawnArrow(common_.SpawnPosition(), kRules.firstArrowLifeSeconds);
    if (AdaptiveCamera* rig = AdaptiveCamera::instance.Get()) rig->CamFocusArrow();
    ResetSectors();
    UpdateArrowsCount(0);
    UpdateAim();
    HudLabel::SetNumber(scoreTxt.Get(), score);
    HudLabel::SetNumber(scoreP2Txt.Get(), scoreP2);
    for (const Ref<Text>* pop : {&pop_t_arrow, &pop_t_aim, &pop_t_big_target, &pop_t_comboScore, &pop_t_targetScore})
        ModeCommon::HidePopUp(*pop);
    if (const IO* io = IO::data.Get()) lastRecord = io->bs_arcade;
}

void Controller1V1::Update() {
    if (Input::GetKeyDown("y")) {
        Debug::Log("Y");
        StartCoroutine(FadeImage(true));
    }
}

// ---- Start panel -------------------------------------------------------------------------------

void Controller1V1::ShowPanelStart() {
    if (!common_.OpenStartPanel()) StartPlay();
}

void Controller1V1::StartPlay() { common_.BeginPlay(); }

void Controller1V1::wait_to_play() { common_.ShowPlayButton(); }

void Controller1V1::waittoplay() { ModeCommon::Unlock(); }

void Controller1V1::ToggleNoShowAgain() { common_.ToggleNoShowAgain(); }

// ---- Arrow events ------------------------------------------------------------------------------

const Text* Controller1V1::ShootersScoreLabel() const { return (playerturn1 ? scoreTxt : scoreP2Txt).Get(); }

// Follows the turn flag, so it gives the shooter's label only until ArrowCompleted runs; Hit asks
// for it before that.
const Text* Controller1V1::ShootersArrowsLabel() const {
    return (playerturn1 ? arrowsCountTxt : arrows2CountTxt).Get();
}

void Controller1V1::Hit(int targetScore, float /*distance*/) {
    // Both players' hits count toward one run, and one sector set.
    common_.CountHit(targetScore);
    const bool paysArrows = common_.CollectSector(targetScore);
    if (playerturn1) {
        // The ring score goes in without touching the label; AddScore then adds comboScore and
        // writes the sum, even when comboScore is 0.
        score += targetScore;
        AddScore(comboScore);
    } else if (playerturn2) {
        scoreP2 += targetScore;
        AddScoreP2(comboScore);
    }
    common_.RingScorePopUp(targetScore);
    common_.ComboPopUp(ShootersScoreLabel());
    // A shooter on the last arrow goes 1, 6, 5. Both changes must precede ArrowCompleted, which
    // reads the counts: without the bonus it could pass this player over or end the match.
    if (paysArrows) {
        UpdateArrowsCount(ModeCommon::kSectorBonusArrows);
        common_.ArrowsGainedPopUp(ModeCommon::kSectorBonusArrows, ShootersArrowsLabel());
    }
    UpdateArrowsCount(-1);
    UpdateHItPointUI();
    ArrowCompleted();
    common_.LockInput();
}

// A miss costs the shooter an arrow and clears the shared combos and sectors, so the other
// player's progress in them is lost as well.
void Controller1V1::Fail() {
    UpdateArrowsCount(-1);
    common_.CountMiss();
    comboScore = 0;
    common_.MissLabel();
    ResetSectors();
    ArrowCompleted();
    common_.HideHitMarker();
}

void Controller1V1::AddScore(int score_value) {
    score += score_value;
    HudLabel::SetNumber(scoreTxt.Get(), score);
}

void Controller1V1::AddScoreP2(int score_value) {
    scoreP2 += score_value;
    HudLabel::SetNumber(scoreP2Txt.Get(), scoreP2);
}

void Controller1V1::UpdateArrowsCount(int deltaCount) {
    // It never ends the match: that is decided when the arrow completes.
    if (playerturn1) {
        currentArrowsCount += deltaCount;
        HudLabel::SetNumber(arrowsCountTxt.Get(), currentArrowsCount);
    } else if (playerturn2) {
        currentArrows2Count += deltaCount;
        HudLabel::SetNumber(arrows2CountTxt.Get(), currentArrows2Count);
    }
}

// Called once ArrowCompleted has settled the flags. At the end of the match they stay as they
// were, so the last shooter's label and tween remain.
void Controller1V1::ShowTurn() {
    SetText(Player_Turn_Text, playerturn1 ? std::string_view(playerOneTurn_) : kPlayerTwoTurn);
    EnableTween(Player1_Column, playerturn1);
    EnableTween(Player2_Column, playerturn2);
}

void Controller1V1::ArrowCompleted() {
    // The turn passes after every arrow, hit or miss, to a player who still has an arrow: one
    // who has none is passed over, so no count goes below zero.
    const bool oneHasArrows = currentArrowsCount > 0;
    const bool twoHasArrows = currentArrows2Count > 0;
    const bool arrowsLeft = oneHasArrows || twoHasArrows;
    if (arrowsLeft) {
        // After player 1, player 2 is next if they have arrows; after player 2, player 1 is next
        // unless out of them. With 3 and 0 left after player 1's shot, player 1 shoots again; with
        // 0 and 2 left after player 2's, player 2 does.
        const bool nextIsTwo = playerturn1 ? twoHasArrows : !oneHasArrows;
        playerturn1 = !nextIsTwo;
        playerturn2 = nextIsTwo;
        Debug::Log(nextIsTwo ? "player 2 turn" : "player 1 turn");
        if (Shooter* s = shooter.Get()) s->SpawnArrow(common_.SpawnPosition(), kRules.firstArrowLifeSeconds);
    }
    ShowTurn();
    UpdateAim();
    HudLabel::SetNumber(FinalScoreValue.Get(), score);
    if (!arrowsLeft) {
        Debug::Log("Control1V1 : End Of Game");
        Invoke("complete_game", kResultSeconds);
    }
    UpdateLamps();
    Invoke(ModeCommon::kNextArrowMessage, ModeCommon::kNextArrowSeconds);
}

void Controller1V1::complete_game() {
    SetActive(Panel_Game_Complete, true);
    HudLabel::SetNumber(Complte_Score_P1.Get(), score);
    HudLabel::SetNumber(Complte_Score_P2.Get(), scoreP2);
    SetText(player1_name_score, playerOneName_ + " Score :");
    SetText(player2_name_score, std::string(kPlayerTwo) + " Score :");
    SoundController* sound = SoundController::data.Get();
    // The draw returns early, so further down a score that is not higher means player 2 won: 40 to
    // 45 gives Player2.
    if (score == scoreP2) {
        SetText(Winner_Name_text, "Match Draw");
        SetText(Good_Job_Text, "Try Again!");
        if (sound) sound->PlayGameOver();
        return;
    }
    const std::string winner = score > scoreP2 ? playerOneName_ : std::string(kPlayerTwo);
    SetText(Winner_Name_text, "Winner is " + winner);
    SetText(Good_Job_Text, "Good Job " + winner);
    if (sound) sound->PlayWonApplauseSound();
}

void Controller1V1::Fade() { StartCoroutine(FadeImage(true)); }

// Alpha falls by one per second from 2, so the image stays black for about a second and clears
// over about another. Passing false does nothing.
Coroutine Controller1V1::FadeImage(bool fadeAway) {
    if (!fadeAway) co_return;
    for (float alpha = kFadeStartAlpha; alpha >= 0; alpha -= Time::deltaTime()) {
        if (Image* image = fade_img.Get()) image->color = {0, 0, 0, alpha};
        co_await NextFrame();
    }
}

Coroutine Controller1V1::GameOver() {
    co_await WaitForSeconds(2);
    if (GameController* match = GameController::data.Get()) match->Level_Fail();
}

// ---- Common pieces -----------------------------------------------------------------------------

void Controller1V1::UpdateLamps() { common_.UpdateLamps(); }

// The name is ignored: only the flag reaches the shared rules, so calls with different names have
// the same effect.
void Controller1V1::SetBonusState(std::string_view /*bonusName*/, bool enable) { common_.SetBonusState(enable); }

void Controller1V1::ResetSectors() { common_.ResetSectors(); }

void Controller1V1::HitSectorSprite(Image& sprite) { SectorSet::Light(sprite); }

void Controller1V1::UpdateHItPointUI() { common_.MarkHit(); }

void Controller1V1::GoNextArrow() { common_.GoNextArrow(); }

Vector3 Controller1V1::GetRandomPosInCollider() const { return common_.RandomSpawnPoint(); }

void Controller1V1::UpdateAim() { common_.UpdateAim(); }

void Controller1V1::HitNewRecord() { common_.HitNewRecord(); }

void Controller1V1::D_SwitchTargetUI() { common_.SwitchTargetUI(); }

void Controller1V1::D_SwitchAimBonus() { common_.SwitchAimBonus(); }

void Controller1V1::D_SwitchTargetBonus() { common_.SwitchTargetBonus(); }

}  // namespace yc
