#pragma once
// Plays one level of the level mode headless as a player with a given hand would: the
// tests' aiming helper finds the drag that lands in the bull's-eye, and every shot adds
// a seeded error to it. Shots are loosed in the side view; against a moving target the
// player leads the motion, releasing so that the face passes its rest position as the
// arrow arrives, and the hold error moves that release.
#include "tests/support/ArcadeSceneFixture.h"
#include "tools/balance/Aim.h"
#include "tools/balance/AimError.h"
#include "tools/balance/RunResult.h"
#include "tools/balance/ScriptedHand.h"
#include "tools/balance/Skill.h"

namespace yc::balance {

class LevelModePlayer : public ScriptedHand<test::ArcadeSceneFixture> {
public:
    // The bull's-eye drag of the level and its flight time: {drag x, drag y, flight game seconds}.
    Aim Calibrate(int level);
    // Plays the level to its success or fail panel. aim is what Calibrate returned.
    RunResult Play(int level, const Aim& aim, const Skill& skill, AimError& error);
};

}  // namespace yc::balance
