#pragma once
// The HUD and panels every play scene shares: the pause, complete, success and
// fail panels, the debug panel, the shot hint, and the buttons that reach the
// match state. Mode controllers add their own labels on top.
#include "game/scenes/PlayScene.h"

namespace yc {

class PlayHud {
public:
    static void Build(Scene& scene, PlayScene::Parts& parts);

private:
    static GameObject& EndPanel(Scene& scene, GameObject& canvas, const char* name, const char* title);
};

}  // namespace yc
