/*
 * Finds one bull's-eye drag and shoots it for both players until the result panel is up, then
 * copies both scores out. Calibrate returns no flight time, as no shot waits for a moving target.
 * One ShootUntil loop serves both sides, so their errors come from one stream and shots counts
 * both.
 */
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
    result.shots = ShootUntil([&] { return c.Panel_Game_Complete->activeInHierarchy(); }, kMaxFrames, skill, error,
                              [&] { return ideal; });
    if (!c.Panel_Game_Complete->activeInHierarchy())
        std::fprintf(stderr, "balance: the two-player match did not end within %ld frames\n", kMaxFrames);
    // A draw leaves won false: 50 to 50 differs from a loss only by comparing score with
    // rivalScore.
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
