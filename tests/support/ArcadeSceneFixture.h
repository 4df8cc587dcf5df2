#pragma once
// The level-mode scene, headless: a level picked before the load, and the hand of
// MatchSceneFixture that lands or fails the nocked arrow.
#include "engine/core/Ref.h"
#include "game/match/ControllerArcade.h"
#include "game/scenes/ArcadeScene.h"
#include "tests/support/MatchSceneFixture.h"

namespace yc::test {

class ArcadeSceneFixture : public MatchSceneFixture {
public:
    void SetUp() override;

    // Picks the level (and its bow position) for the loads to come, aiming trials included.
    void SelectLevel(int level, bool skipHelp = true);
    // Selects the level and loads the scene; its first frame has run.
    void LoadLevel(int level, bool skipHelp = true);
    ControllerArcade& arcade() { return *controller.Get(); }

    Ref<ControllerArcade> controller;
};

}  // namespace yc::test
