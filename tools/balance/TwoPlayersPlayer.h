#pragma once
// Plays one two-player match headless, both players with the same hand, taking turns on one
// bow until the result panel names a winner or a draw. The target stands still, so every
// shot is the bull's-eye drag plus the shooter's error.
#include "tests/support/ModeSceneFixture.h"
#include "tools/balance/Aim.h"
#include "tools/balance/AimError.h"
#include "tools/balance/RunResult.h"
#include "tools/balance/ScriptedHand.h"
#include "tools/balance/Skill.h"

namespace yc::balance {

class TwoPlayersPlayer : public ScriptedHand<test::TwoPlayerSceneFixture> {
public:
    // {bull's-eye drag x, y} from the bow's place.
    Aim Calibrate();
    // score is player 1's, rivalScore player 2's, won that player 1 scored more.
    RunResult Play(const Aim& aim, const Skill& skill, AimError& error);
};

}  // namespace yc::balance
