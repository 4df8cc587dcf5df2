#pragma once
// The two-player scene: the shared play content, the two-player
// controller under the match state, the match HUD with both players' columns (arrows left and
// score, the column whose turn it is pulsing), the turn label, the result panel with both names
// and scores and the winner, and the fade image.
#include "game/match/SceneTable.h"
#include "game/scenes/PlayScene.h"

namespace yc {

class Controller1V1;

class TwoPlayerScene {
public:
    static constexpr SceneId kScene = SceneId::TwoPlayer;

    struct Parts {
        PlayScene::Parts play;
        Controller1V1* controller = nullptr;
    };

    static Parts Build(Scene& scene, const PlaySceneLayout& layout = {});

    static constexpr const char* kBriefing =
        "Two players, one bow: take turns, one arrow each, eight arrows apiece. Hit all five colours in a row "
        "to win five more arrows for the one who shot the fifth. The higher total wins.";

private:
    static void BuildHud(Scene& scene, const PlaySceneLayout& layout, Parts& parts);
    static void BuildResultPanel(Scene& scene, Parts& parts);
};

}  // namespace yc
