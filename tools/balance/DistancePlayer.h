#pragma once
// Plays one distance match headless at a given hand until the lives run out. Every hit
// walks the bow back, so the player aims by the distance: the bull's-eye drag and flight
// time are calibrated at kGridMetres apart and interpolated between, and past the last
// point the player keeps its aim (the arrow falls short there, as a hand would find).
#include "tests/support/ModeSceneFixture.h"
#include "tools/balance/Aim.h"
#include "tools/balance/AimError.h"
#include "tools/balance/RunResult.h"
#include "tools/balance/ScriptedHand.h"
#include "tools/balance/Skill.h"

namespace yc::balance {

class DistancePlayer : public ScriptedHand<test::DistanceSceneFixture> {
public:
    static constexpr float kGridMetres = 2.4f;  // eight points of walk: a multiple of the 0.3 m a point
    static constexpr int kGridPoints = 26;      // from the start, 10 m, to 70 m
    static constexpr int kMaxMinutes = 10;

    // {drag x, drag y, flight game seconds} for each grid point, nearest first.
    Aim Calibrate();
    // score is the metres reached.
    RunResult Play(const Aim& aim, const Skill& skill, AimError& error);

private:
    struct Shot {
        Vector2 drag;
        float flightSeconds;
    };
    static Shot AimFor(const Aim& aim, float metres);
};

}  // namespace yc::balance
