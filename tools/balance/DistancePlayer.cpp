/*
 * Finds bull's-eye drags at fixed distances, then plays a match from them. Calibrate returns one
 * flat list of triples; for each shot Play interpolates in it at the current distance, waits for
 * the moving target and hands over the ideal drag along with the skill and error.
 */
#include "tools/balance/DistancePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/scenes/TargetMotions.h"

namespace yc::balance {

Aim DistancePlayer::Calibrate() {
    // The trials move the bow through layout, so the starting one is put back afterwards.
    const PlaySceneLayout start = layout;
    Aim aim;
    for (int i = 0; i < kGridPoints; ++i) {
        layout.bowPosition =
            ControllerDistance::BowPosition(DistanceScene::kStartDistance + kGridMetres * static_cast<float>(i));
        const Vector2 drag = AimAt(RingHeight(10));
        // AimAt's last trial is not quite the drag it returns, so that drag is shot once more for
        // its own flight time.
        CrossingHeight(drag);
        aim.insert(aim.end(), {drag.x, drag.y, lastCrossingSeconds});
    }
    layout = start;
    return aim;
}

DistancePlayer::Shot DistancePlayer::AimFor(const Aim& aim, float metres) {
    const float at = std::clamp((metres - static_cast<float>(DistanceScene::kStartDistance)) / kGridMetres, 0.0f,
                                static_cast<float>(kGridPoints - 1));
    // At 13.6 m, at is 1.5: halfway between points 1 and 2. The cap keeps point i + 1 in the list;
    // at the far end i is 24 and t is 1.
    const auto i = static_cast<std::size_t>(std::min(static_cast<int>(at), kGridPoints - 2));
    const float t = at - static_cast<float>(i);
    const auto lerp = [&](std::size_t k) {
        return aim.at(3 * i + k) + (aim.at(3 * i + 3 + k) - aim.at(3 * i + k)) * t;
    };
    return {{lerp(0), lerp(1)}, lerp(2)};
}

RunResult DistancePlayer::Play(const Aim& aim, const Skill& skill, AimError& error) {
    // Seeded before the load, so that whatever the scene draws at random follows the run's seed.
    Random::InitState(error.GameSeed());
    LoadMatch();
    UseThirdPersonView();
    ControllerDistance& c = mode();
    const Animator& motion = *c.target->transform().parent()->gameObject().GetComponent<Animator>();

    RunResult result;
    StartScript();
    result.shots =
        ShootUntil([&] { return CompleteShown(); }, kMaxMinutes * 60L * 60L, skill, error,
                   [&] {
                       const Shot ideal = AimFor(aim, c.distance);
                       WaitForRest(motion, TargetMotions::kModesPeriodSeconds / motion.speed, ideal.flightSeconds);
                       return ideal.drag;
                   });
    result.score = std::round(c.distance * 10.0f) / 10.0;  // the 0.1 m the game shows
    result.cutShort = !CompleteShown();
    result.frames = FramesPlayed();
    result.script = script();
    return result;
}

}  // namespace yc::balance
