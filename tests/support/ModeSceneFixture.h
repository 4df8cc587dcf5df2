#pragma once
// The time-attack, distance and two-player scenes, headless, on the hand of MatchSceneFixture.
// The layout starts as the scene's own (the distance bow stands where the mode first puts it).
#include "engine/core/Ref.h"
#include "game/match/Controller1V1.h"
#include "game/match/ControllerDistance.h"
#include "game/match/ControllerTimeAttack.h"
#include "game/scenes/DistanceScene.h"
#include "game/scenes/TimeAttackScene.h"
#include "game/scenes/TwoPlayerScene.h"
#include "tests/support/MatchSceneFixture.h"

namespace yc::test {

template <class SceneBuilder, class Controller>
class ModeSceneFixture : public MatchSceneFixture {
public:
    void SetUp() override {
        MatchSceneFixture::SetUp();
        if constexpr (requires { SceneBuilder::DefaultLayout(); }) layout = SceneBuilder::DefaultLayout();
        sceneBuilder = [this](Scene& scene, const PlaySceneLayout& l) {
            typename SceneBuilder::Parts built = SceneBuilder::Build(scene, l);
            controller = built.controller;
            return built.play;
        };
    }
    Controller& mode() { return *controller.Get(); }

    Ref<Controller> controller;
};

using TimeAttackSceneFixture = ModeSceneFixture<TimeAttackScene, ControllerTimeAttack>;
using DistanceSceneFixture = ModeSceneFixture<DistanceScene, ControllerDistance>;
using TwoPlayerSceneFixture = ModeSceneFixture<TwoPlayerScene, Controller1V1>;

}  // namespace yc::test
