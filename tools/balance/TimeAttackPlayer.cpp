/*
 * Measures two drags, one for the bull's-eye and one for a point above it, then plays a match
 * steering between them as the bow's height changes. Play takes the five numbers in the order
 * Calibrate returns them. For each shot it first waits for the target, then reads the bow's height
 * and blends the drags.
 */
#include "tools/balance/TimeAttackPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/scenes/TargetMotions.h"

namespace yc::balance {

namespace {

constexpr float kHigherMetres = 0.2f;

}  // namespace

Aim TimeAttackPlayer::Calibrate() {
    const float centreHeight = RingHeight(10);
    const Vector2 centre = AimAt(centreHeight);
    const Vector2 higher = AimAt(centreHeight + kHigherMetres);
    // Run for the centre drag after the higher one was sought, so that lastCrossingSeconds is the
    // flight to the bull's-eye.
    CrossingHeight(centre);
    return {centre.x, centre.y, higher.x, higher.y, lastCrossingSeconds};
}

RunResult TimeAttackPlayer::Play(const Aim& aim, const Skill& skill, AimError& error) {
    const Vector2 centre{aim.at(0), aim.at(1)};
    const Vector2 higher{aim.at(2), aim.at(3)};
    const float flightSeconds = aim.at(4);
    // Seeded before LoadMatch, so that random draws made while loading follow the seed too.
    Random::InitState(error.GameSeed());
    LoadMatch();
    UseThirdPersonView();
    ControllerTimeAttack& c = mode();
    const Animator& motion = *c.target->transform().parent()->gameObject().GetComponent<Animator>();

    RunResult result;
    StartScript();
    result.shots = ShootUntil([&] { return CompleteShown(); }, kMaxMinutes * 60L * 60L, skill, error,
                              [&] {
                                  WaitForRest(motion, TargetMotions::kModesPeriodSeconds / motion.speed, flightSeconds);
                                  // A bow standing higher aims lower on the face, as the drag that lands 0.2 m higher
                                  // scales.
                                  const float bowAbove =
                                      Shooter::shooterr->Bow->transform().position().y - layout.bowPosition.y;
                                  // A bow 0.1 m up gives the factor -0.5, half a step below
                                  // centre; 0.1 m down gives 0.5, halfway to higher.
                                  return centre + (higher - centre) * (-bowAbove / kHigherMetres);
                              });
    result.score = c.score;
    result.cutShort = !CompleteShown();
    result.frames = FramesPlayed();
    result.script = script();
    return result;
}

}  // namespace yc::balance
