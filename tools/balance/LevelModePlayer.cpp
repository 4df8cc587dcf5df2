/*
 * Finds the bull's-eye drag and flight time of a level, then plays the level with them and fills a
 * RunResult. Play reads Calibrate's three numbers by position. It loads the level, starts the
 * script and leaves the loop to ShootUntil, which calls back for the end test and for each shot's
 * ideal drag.
 */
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
    // Called for lastCrossingSeconds, which the return below reads; the height itself is not
    // needed.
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
    // With no row, no rig or no Animator, motion stays null and each shot goes without a wait.
    const GameObject* rig = arcade().Animatedtarget.Get();
    const Animator* motion =
        row && row->setup != ControllerArcade::TargetSetup::Board && rig ? rig->GetComponent<Animator>() : nullptr;

    RunResult result;
    StartScript();
    result.shots = ShootUntil([&] { return SuccessShown() || FailShown(); }, kMaxFrames, skill, error,
                              [&] {
                                  if (motion) WaitForRest(*motion, TargetMotions::kLevelPeriodSeconds, flightSeconds);
                                  return ideal;
                              });
    if (!SuccessShown() && !FailShown())
        std::fprintf(stderr, "balance: level %d did not end within %ld frames; counted as lost\n", level, kMaxFrames);
    // Judged by the panels, not by the frame count: ShootUntil checks the limit only between
    // shots, so a shot begun at frame 29999 can still end the match past it.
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
