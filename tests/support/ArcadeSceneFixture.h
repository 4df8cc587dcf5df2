#pragma once
// The level-mode scene, headless: a level picked before the load, the start panel
// skipped unless a test wants it, and a hand that lands the nocked arrow in a ring
// (or fails it) as a finished flight would, so rules can be pinned without aiming.
// Cue clips are swapped for short ones, so the four-source pool is free for every cue.
#include <string_view>

#include "engine/core/Ref.h"
#include "game/match/ControllerArcade.h"
#include "game/scenes/ArcadeScene.h"
#include "tests/support/PlaySceneFixture.h"

namespace yc {
class Arrow;
class Image;
}  // namespace yc

namespace yc::test {

class ArcadeSceneFixture : public PlaySceneFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Picks the level (and its bow position) for the loads to come, aiming trials included.
    void SelectLevel(int level, bool skipHelp = true);
    // Selects the level and loads the scene; its first frame has run.
    void LoadLevel(int level, bool skipHelp = true);
    ControllerArcade& arcade() { return *controller.Get(); }
    Arrow& nocked();
    // The nocked arrow ends its flight in this ring, or fails.
    void Land(int ringScore);
    void Miss();
    // Steps whole frames until this much game time has passed.
    // Starts of a cue clip since the scene was loaded.
    int CueCount(std::string_view cue) const;
    bool SuccessShown() const;
    bool FailShown() const;
    static float Alpha(const Ref<Image>& image);

    Ref<ControllerArcade> controller;
};

}  // namespace yc::test
