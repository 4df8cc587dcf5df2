#include "tools/balance/LevelModePlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/match/GameController.h"
#include "game/scenes/TargetMotions.h"
#include "game/shooting/Shooter.h"

namespace yc::balance {

namespace {

constexpr Vector2 kPressAt{0.5f, 0.5f};    // the screen centre, as the aiming helper presses
constexpr int kMoveFrames = 6;             // the hand moves from the press to the release point
constexpr int kStillFrames = 12;           // then holds still until the ideal release, 0.2 s later
constexpr float kNextArrowSeconds = 1.2f;  // the input lock and the camera's step to the next arrow
constexpr int kMaxFlightFrames = 600;
constexpr long kMaxFrames = 30000;  // far past the longest level: a stuck match ends as a loss

}  // namespace

LevelModePlayer::LevelModePlayer() {
    SetUp();
    // The fixture keeps every log line for tests; a player only needs the game.
    Debug::SetListener({});
}

LevelModePlayer::~LevelModePlayer() { TearDown(); }

Aim LevelModePlayer::Calibrate(int level) {
    SelectLevel(level);
    const Vector2 drag = AimAt(RingHeight(10));
    CrossingHeight(drag);
    return {drag.x, drag.y, lastCrossingSeconds};
}

void LevelModePlayer::Write(const char* kind, Vector2 viewport) {
    char line[96];
    std::snprintf(line, sizeof line, "%lld %s %.6f %.6f\n", static_cast<long long>(Time::frameCount() - firstFrame_),
                  kind, static_cast<double>(viewport.x), static_cast<double>(viewport.y));
    script_ += line;
}

void LevelModePlayer::Press(Vector2 viewport) {
    Write("down", viewport);
    ArcadeSceneFixture::Press(viewport);
}

void LevelModePlayer::MoveTo(Vector2 viewport) {
    Write("move", viewport);
    ArcadeSceneFixture::MoveTo(viewport);
}

void LevelModePlayer::Release(Vector2 viewport) {
    Write("up", viewport);
    ArcadeSceneFixture::Release(viewport);
}

bool LevelModePlayer::ReadyToShoot(double lastOutcomeTime) const {
    const GameController* match = GameController::data.Get();
    const Shooter* shooter = Shooter::shooterr.Get();
    return match && match->isPlaying && shooter && shooter->currentArrow && !shooter->isArrowShooted &&
           Time::time() - lastOutcomeTime >= kNextArrowSeconds;
}

void LevelModePlayer::WaitForTheMotion(const Animator& motion, float flightSeconds) {
    // The sweep is a sine: the face is at rest at phase 0 and 0.5.
    const float period = TargetMotions::kLevelPeriodSeconds;
    for (int i = 0; i < 600; ++i) {
        const float untilRelease = static_cast<float>(1 + kMoveFrames + kStillFrames) / 60.0f * Time::timeScale();
        const float p = motion.normalizedTime() + (untilRelease + flightSeconds) / period;
        const float half = std::fmod(p - std::floor(p), 0.5f);
        if (half < 0.004f || half > 0.496f) return;
        StepFrames(1);
    }
}

bool LevelModePlayer::Shoot(Vector2 drag, int stillFrames) {
    events = {};
    const Vector2 to = kPressAt + drag;
    Press(kPressAt);
    for (int i = 1; i <= kMoveFrames; ++i) MoveTo(kPressAt + drag * (static_cast<float>(i) / kMoveFrames));
    for (int i = 0; i < stillFrames; ++i) MoveTo(to);
    Release(to);
    if (events.throws == 0) return false;
    RunUntilOutcome(kMaxFlightFrames);
    return true;
}

RunResult LevelModePlayer::Play(int level, const Aim& aim, const Skill& skill, AimError& error) {
    LoadLevel(level);
    UseThirdPersonView();
    const Vector2 ideal{aim.at(0), aim.at(1)};
    const float flightSeconds = aim.at(2);
    // Every set-up but the board swings the target; the board's rig stands still.
    const ControllerArcade::Level* row = ControllerArcade::FindLevel(level);
    const GameObject* rig = arcade().Animatedtarget.Get();
    const Animator* motion =
        row && row->setup != ControllerArcade::TargetSetup::Board && rig ? rig->GetComponent<Animator>() : nullptr;

    RunResult result;
    script_.clear();
    firstFrame_ = Time::frameCount();
    double lastOutcome = -kNextArrowSeconds;
    while (!SuccessShown() && !FailShown() && Time::frameCount() - firstFrame_ < kMaxFrames) {
        if (!ReadyToShoot(lastOutcome)) {
            StepFrames(1);
            continue;
        }
        // Both errors are drawn before the wait, so the stream does not depend on how long it lasts.
        const Vector2 drag = ideal + error.Drag(skill.dragErrorViewport);
        const int late = static_cast<int>(std::lround(error.HoldSeconds(skill.holdErrorSeconds) * 60.0f));
        if (motion) WaitForTheMotion(*motion, flightSeconds);
        if (Shoot(drag, std::max(0, kStillFrames + late))) ++result.shots;
        lastOutcome = Time::time();
    }
    if (!SuccessShown() && !FailShown())
        std::fprintf(stderr, "balance: level %d did not end within %ld frames; counted as lost\n", level, kMaxFrames);
    result.won = SuccessShown();
    result.score = arcade().score;
    result.goal = arcade().Required_Score;
    result.arrowsLeft = arcade().currentArrowsCount;
    result.frames = static_cast<long>(Time::frameCount() - firstFrame_);
    result.script = script_;
    return result;
}

}  // namespace yc::balance
