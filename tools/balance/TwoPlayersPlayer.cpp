#include "tools/balance/TwoPlayersPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace yc::balance {

namespace {

constexpr long kMaxFrames = 20000;  // far past 16 turns and their bonus arrows

}  // namespace

Aim TwoPlayersPlayer::Calibrate() {
    const Vector2 centre = AimAt(RingHeight(10));
    return {centre.x, centre.y};
}

RunResult TwoPlayersPlayer::Play(const Aim& aim, const Skill& skill, AimError& error) {
    const Vector2 ideal{aim.at(0), aim.at(1)};
    Random::InitState(error.GameSeed());
    LoadMatch();
    UseThirdPersonView();
    Controller1V1& c = mode();

    RunResult result;
    StartScript();
    double lastOutcome = -kNextArrowSeconds;
    while (!c.Panel_Game_Complete->activeInHierarchy() && FramesPlayed() < kMaxFrames) {
        if (!ReadyToShoot(lastOutcome)) {
            StepFrames(1);
            continue;
        }
        const Vector2 drag = ideal + error.Drag(skill.dragErrorViewport);
        const int late = static_cast<int>(std::lround(error.HoldSeconds(skill.holdErrorSeconds) * 60.0f));
        if (Shoot(drag, std::max(0, kStillFrames + late))) ++result.shots;
        lastOutcome = Time::time();
    }
    if (!c.Panel_Game_Complete->activeInHierarchy())
        std::fprintf(stderr, "balance: the two-player match did not end within %ld frames\n", kMaxFrames);
    result.won = c.score > c.scoreP2;
    result.score = c.score;
    result.rivalScore = c.scoreP2;
    result.arrowsLeft = c.currentArrowsCount + c.currentArrows2Count;
    result.cutShort = !c.Panel_Game_Complete->activeInHierarchy();
    result.frames = FramesPlayed();
    result.script = script();
    return result;
}

}  // namespace yc::balance
