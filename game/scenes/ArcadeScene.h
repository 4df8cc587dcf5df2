#pragma once
// The level-mode scene: the shared play content,
// the level controller under the match state, its HUD (arrows left, score, required
// score, objective, lamps, sectors, hit-marker diagram, pop-ups), the start panel
// with its briefing, the three target set-ups and the moving target rig.
#include "game/match/SceneTable.h"
#include "game/scenes/PlayScene.h"

namespace yc {

class ControllerArcade;

class ArcadeScene {
public:
    static constexpr SceneId kScene = SceneId::Level;

    struct Parts {
        PlayScene::Parts play;
        ControllerArcade* controller = nullptr;
    };

    static Parts Build(Scene& scene, const PlaySceneLayout& layout = {});

    static constexpr const char* kBriefing =
        "Reach the required score before your arrows run out. Hit all five colours of the target in a row to earn "
        "five more arrows.";

private:
    static void BuildTargetSetups(Scene& scene, const PlaySceneLayout& layout, Parts& parts);
    static void BuildHud(Scene& scene, const PlaySceneLayout& layout, Parts& parts);
    static void BuildStartPanel(Scene& scene, Parts& parts);
};

}  // namespace yc
