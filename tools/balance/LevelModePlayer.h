#pragma once
// Plays one level of the level mode headless as a player with a given hand would: the
// tests' aiming helper finds the drag that lands in the bull's-eye, and every shot adds
// a seeded error to it. Shots are loosed in the side view; against a moving target the
// player leads the motion, releasing so that the face passes its rest position as the
// arrow arrives, and the hold error moves that release.
#include <string>
#include <vector>

#include "tests/support/ArcadeSceneFixture.h"
#include "tools/balance/AimError.h"
#include "tools/balance/RunResult.h"
#include "tools/balance/Skill.h"

namespace yc {
class Animator;
}

namespace yc::balance {

// What a calibration found, as numbers a later run can be given back exactly.
using Aim = std::vector<float>;

class LevelModePlayer : public test::ArcadeSceneFixture {
public:
    LevelModePlayer();
    ~LevelModePlayer() override;
    LevelModePlayer(const LevelModePlayer&) = delete;
    LevelModePlayer& operator=(const LevelModePlayer&) = delete;

    // The bull's-eye drag of the level and its flight time: {drag x, drag y, flight game seconds}.
    Aim Calibrate(int level);
    // Plays the level to its success or fail panel. aim is what Calibrate returned.
    RunResult Play(int level, const Aim& aim, const Skill& skill, AimError& error);

    void TestBody() override {}

private:
    void Press(Vector2 viewport);
    void MoveTo(Vector2 viewport);
    void Release(Vector2 viewport);
    void Write(const char* kind, Vector2 viewport);

    // One press-hold-release; true when the arrow was loosed (a refused press looses nothing).
    bool Shoot(Vector2 drag, int stillFrames);
    // Steps until the moving target will pass its rest position as an arrow loosed now arrives.
    void WaitForTheMotion(const Animator& motion, float flightSeconds);
    bool ReadyToShoot(double lastOutcomeTime) const;

    std::string script_;  // the pointer events of this Play, as RunResult::script

    std::int64_t firstFrame_ = 0;
};

}  // namespace yc::balance
