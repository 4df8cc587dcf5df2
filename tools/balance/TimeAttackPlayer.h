#pragma once
// Plays one time-attack match headless at a given hand, shooting until the clock runs out.
// The bow stands at a random point of a small box before every arrow, so the player aims by
// the bow's height: the drag is interpolated between a bull's-eye drag and one 0.2 m higher.
// A hand steady enough gains time faster than the bar drains, so a match is cut at
// kMaxMinutes of play and reports the score reached by then.
#include "tests/support/ModeSceneFixture.h"
#include "tools/balance/Aim.h"
#include "tools/balance/AimError.h"
#include "tools/balance/RunResult.h"
#include "tools/balance/ScriptedHand.h"
#include "tools/balance/Skill.h"

namespace yc::balance {

class TimeAttackPlayer : public ScriptedHand<test::TimeAttackSceneFixture> {
public:
    static constexpr int kMaxMinutes = 5;

    // {bull's-eye drag x, y, drag 0.2 m higher x, y, flight game seconds}, from the layout's bow.
    Aim Calibrate();
    RunResult Play(const Aim& aim, const Skill& skill, AimError& error);
};

}  // namespace yc::balance
