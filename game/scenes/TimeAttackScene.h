#pragma once
// The time-attack scene: the shared play content, the
// time-attack controller under the match state, the match HUD with the time bar, the score and
// the best score, the ticking clock, the spawn area the bow is placed in, and the complete panel
// with the final and best scores.
#include "game/match/SceneTable.h"
#include "game/scenes/PlayScene.h"

namespace yc {

class ControllerTimeAttack;

class TimeAttackScene {
public:
    static constexpr SceneId kScene = SceneId::TimeAttack;

    struct Parts {
        PlayScene::Parts play;
        ControllerTimeAttack* controller = nullptr;
    };

    // The bow starts nearer than the first step back (to x 34 past 500 points).
    static PlaySceneLayout DefaultLayout();
    static Parts Build(Scene& scene, const PlaySceneLayout& layout = DefaultLayout());
    static constexpr float kStartBowX = 24;

    // A full bar lasts 100 / kGameSpeed seconds of game time; a hit of s buys s / 2 seconds.
    static constexpr float kGameSpeed = 2.5f;
    static constexpr float kArrowLifeSeconds = 2;
    // The bow is placed anywhere in this box, around where the layout puts it.
    static constexpr Vector3 kSpawnAreaSize{1.0f, 0.3f, 1.0f};

    static constexpr const char* kBriefing =
        "Beat the clock. Every hit puts time back on the bar, half a second per point, and a run of hits scores "
        "more and more. A miss breaks the run.";

private:
    static void BuildHud(Scene& scene, const PlaySceneLayout& layout, Parts& parts);
};

}  // namespace yc
