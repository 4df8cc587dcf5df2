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
    CrossingHeight(centre);
    return {centre.x, centre.y, higher.x, higher.y, lastCrossingSeconds};
}

RunResult TimeAttackPlayer::Play(const Aim& aim, const Skill& skill, AimError& error) {
    const Vector2 centre{aim.at(0), aim.at(1)};
    const Vector2 higher{aim.at(2), aim.at(3)};
    const float flightSeconds = aim.at(4);
    Random::InitState(error.GameSeed());
    LoadMatch();
    UseThirdPersonView();
    ControllerTimeAttack& c = mode();
    const Animator& motion = *c.target->transform().parent()->gameObject().GetComponent<Animator>();

    RunResult result;
    StartScript();
    const long maxFrames = kMaxMinutes * 60L * 60L;
    double lastOutcome = -kNextArrowSeconds;
    while (!CompleteShown() && FramesPlayed() < maxFrames) {
        if (!ReadyToShoot(lastOutcome)) {
            StepFrames(1);
            continue;
        }
        const Vector2 drag = error.Drag(skill.dragErrorViewport);
        const int late = static_cast<int>(std::lround(error.HoldSeconds(skill.holdErrorSeconds) * 60.0f));
        WaitForRest(motion, TargetMotions::kModesPeriodSeconds / motion.speed, flightSeconds);
        // A bow standing higher aims lower on the face, as the drag that lands 0.2 m higher scales.
        const float bowAbove = Shooter::shooterr->Bow->transform().position().y - layout.bowPosition.y;
        const Vector2 ideal = centre + (higher - centre) * (-bowAbove / kHigherMetres);
        if (Shoot(ideal + drag, std::max(0, kStillFrames + late))) ++result.shots;
        lastOutcome = Time::time();
    }
    result.score = c.score;
    result.cutShort = !CompleteShown();
    result.frames = FramesPlayed();
    result.script = script();
    return result;
}

}  // namespace yc::balance
