#include "tools/balance/LevelModePlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/scenes/TargetMotions.h"

namespace yc::balance {

namespace {

constexpr long kMaxFrames = 30000;  // far past the longest level: a stuck match ends as a loss

}  // namespace

Aim LevelModePlayer::Calibrate(int level) {
    SelectLevel(level);
    const Vector2 drag = AimAt(RingHeight(10));
    CrossingHeight(drag);
    return {drag.x, drag.y, lastCrossingSeconds};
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
    StartScript();
    double lastOutcome = -kNextArrowSeconds;
    while (!SuccessShown() && !FailShown() && FramesPlayed() < kMaxFrames) {
        if (!ReadyToShoot(lastOutcome)) {
            StepFrames(1);
            continue;
        }
        // Both errors are drawn before the wait, so the stream does not depend on how long it lasts.
        const Vector2 drag = ideal + error.Drag(skill.dragErrorViewport);
        const int late = static_cast<int>(std::lround(error.HoldSeconds(skill.holdErrorSeconds) * 60.0f));
        if (motion) WaitForRest(*motion, TargetMotions::kLevelPeriodSeconds, flightSeconds);
        if (Shoot(drag, std::max(0, kStillFrames + late))) ++result.shots;
        lastOutcome = Time::time();
    }
    if (!SuccessShown() && !FailShown())
        std::fprintf(stderr, "balance: level %d did not end within %ld frames; counted as lost\n", level, kMaxFrames);
    result.cutShort = !SuccessShown() && !FailShown();
    result.won = SuccessShown();
    result.score = arcade().score;
    result.goal = arcade().Required_Score;
    result.arrowsLeft = arcade().currentArrowsCount;
    result.frames = FramesPlayed();
    result.script = script();
    return result;
}

}  // namespace yc::balance
