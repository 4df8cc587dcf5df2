#pragma once
// The distance scene: the shared play content, the distance
// controller under the match state, the match HUD with the distance and best distance, the
// lives with their hearts and the lives pop-up, a range long enough for the bow to walk back
// as far as any player gets, and the complete panel with the distance reached and the best.
#include "game/match/SceneTable.h"
#include "game/scenes/PlayScene.h"

namespace yc {

class ControllerDistance;

class DistanceScene {
public:
    static constexpr SceneId kScene = SceneId::Distance;

    struct Parts {
        PlayScene::Parts play;
        ControllerDistance* controller = nullptr;
    };

    static constexpr int kStartDistance = 10;  // metres
    // The bow starts where the controller first places it.
    static PlaySceneLayout DefaultLayout();
    static Parts Build(Scene& scene, const PlaySceneLayout& layout = DefaultLayout());

    // The range runs on this far behind the target (world units, 3 to the metre): 150 m.
    static constexpr float kRangeLength = 450;

    static constexpr const char* kBriefing =
        "Every hit moves you back, 30 centimetres for each point. A nine wins a life, a ten two; a miss costs "
        "one. How far can you get before your three lives are gone?";

private:
    static void BuildHud(Scene& scene, const PlaySceneLayout& layout, Parts& parts);
    static void BuildRange(Scene& scene);
};

}  // namespace yc
