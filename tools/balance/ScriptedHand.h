#pragma once
// The balance players' hand on any of the tests' match fixtures: it shoots as a player does
// (press at the screen centre, move to the release point, hold, release), waits for a moving
// target to come to rest, and writes every pointer event down as a yewcrest --input script,
// frames counted from the match's first frame, so the game can replay the same shots.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/match/GameController.h"
#include "game/match/ModeCommon.h"
#include "game/shooting/Shooter.h"
#include "tools/balance/AimError.h"
#include "tools/balance/Skill.h"

namespace yc::balance {

template <class Fixture>
class ScriptedHand : public Fixture {
public:
    static constexpr Vector2 kPressAt{0.5f, 0.5f};  // the screen centre, as the aiming helper presses
    static constexpr int kMoveFrames = 6;           // the hand moves from the press to the release point
    static constexpr int kStillFrames = 12;         // then holds still until the ideal release, 0.2 s later
    // The input lock and the camera's step to the next arrow, with a few frames to spare.
    static constexpr float kNextArrowSeconds = std::max(ModeCommon::kLockSeconds, ModeCommon::kNextArrowSeconds) + 0.2f;

    ScriptedHand() {
        this->SetUp();
        // The fixture keeps every log line for tests; a player only needs the game.
        Debug::SetListener({});
    }
    ~ScriptedHand() override { this->TearDown(); }
    ScriptedHand(const ScriptedHand&) = delete;
    ScriptedHand& operator=(const ScriptedHand&) = delete;

    void TestBody() override {}

protected:
    // Call as the match's first frame has run: the script counts frames from here.
    void StartScript() {
        script_.clear();
        firstFrame_ = Time::frameCount();
    }
    long FramesPlayed() const { return static_cast<long>(Time::frameCount() - firstFrame_); }
    const std::string& script() const { return script_; }

    // An arrow is nocked, the match runs and the last outcome's lock has passed.
    bool ReadyToShoot(double lastOutcomeTime) const {
        const GameController* match = GameController::data.Get();
        const Shooter* shooter = Shooter::shooterr.Get();
        return match && match->isPlaying && shooter && shooter->currentArrow && !shooter->isArrowShooted &&
               Time::time() - lastOutcomeTime >= kNextArrowSeconds;
    }

    // Steps until the target's sine motion will pass its rest position (phase 0 or 0.5) as an
    // arrow loosed now arrives. periodSeconds is one sweep in game time at the animator's speed.
    void WaitForRest(const Animator& motion, float periodSeconds, float flightSeconds) {
        for (int i = 0; i < 2000; ++i) {
            const float untilRelease = static_cast<float>(1 + kMoveFrames + kStillFrames) / 60.0f * Time::timeScale();
            const float p = motion.normalizedTime() + (untilRelease + flightSeconds) / periodSeconds;
            const float half = std::fmod(p - std::floor(p), 0.5f);
            if (half < 0.004f || half > 0.496f) return;
            this->StepFrames(1);
        }
    }

    // One press-hold-release; true when the arrow was loosed (a refused press looses nothing).
    bool Shoot(Vector2 drag, int stillFrames) {
        this->events = {};
        const Vector2 to = kPressAt + drag;
        Press(kPressAt);
        for (int i = 1; i <= kMoveFrames; ++i) MoveTo(kPressAt + drag * (static_cast<float>(i) / kMoveFrames));
        for (int i = 0; i < stillFrames; ++i) MoveTo(to);
        Release(to);
        if (this->events.throws == 0) return false;
        this->RunUntilOutcome(kMaxFlightFrames);
        return true;
    }

    // Shoots whenever an arrow is ready, until ended() or maxFrames of the match; returns the
    // arrows loosed. Before each shot both errors are drawn (so the stream does not depend on any
    // wait), then idealDrag() may wait for the target and gives the drag that lands in the
    // bull's-eye now; the shot is that drag plus the errors.
    template <class Ended, class IdealDrag>
    int ShootUntil(Ended ended, long maxFrames, const Skill& skill, AimError& error, IdealDrag idealDrag) {
        int shots = 0;
        double lastOutcome = -kNextArrowSeconds;
        while (!ended() && FramesPlayed() < maxFrames) {
            if (!ReadyToShoot(lastOutcome)) {
                this->StepFrames(1);
                continue;
            }
            const Vector2 drag = error.Drag(skill.dragErrorViewport);
            const int late = static_cast<int>(std::lround(error.HoldSeconds(skill.holdErrorSeconds) * 60.0f));
            const Vector2 ideal = idealDrag();
            if (Shoot(ideal + drag, std::max(0, kStillFrames + late))) ++shots;
            lastOutcome = Time::time();
        }
        return shots;
    }

private:
    static constexpr int kMaxFlightFrames = 600;

    void Press(Vector2 viewport) {
        Write("down", viewport);
        Fixture::Press(viewport);
    }
    void MoveTo(Vector2 viewport) {
        Write("move", viewport);
        Fixture::MoveTo(viewport);
    }
    void Release(Vector2 viewport) {
        Write("up", viewport);
        Fixture::Release(viewport);
    }
    void Write(const char* kind, Vector2 viewport) {
        char line[96];
        std::snprintf(line, sizeof line, "%lld %s %.6f %.6f\n", static_cast<long long>(FramesPlayed()), kind,
                      static_cast<double>(viewport.x), static_cast<double>(viewport.y));
        script_ += line;
    }

    std::string script_;
    std::int64_t firstFrame_ = 0;
};

}  // namespace yc::balance
