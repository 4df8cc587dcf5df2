#pragma once
// What a play scene looks like: meshes and materials for the bow, the arrows, the
// target set-ups, the ground and the environment. Added after the scene's logic is
// built; drawing reads these components and never changes the scene.
#include "game/scenes/PlayScene.h"

namespace yc {

class PlaySceneLooks {
public:
    static void Dress(Scene& scene, PlayScene::Parts& parts, const PlaySceneLayout& layout);
};

}  // namespace yc
