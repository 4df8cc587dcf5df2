#pragma once
// The HUD and panels every play scene shares: the pause, complete, success and
// fail panels, the debug panel, the shot hint, and the buttons that reach the
// match state. Mode controllers add their own labels on top.
#include <functional>

#include "game/scenes/PlayScene.h"

namespace yc {

class PlayHud {
public:
    static void Build(Scene& scene, PlayScene::Parts& parts);
    // A button's call to the match state through a handle, so a button outliving its scene does nothing.
    static std::function<void()> Call(GameController& match, void (GameController::*method)());

private:
    static GameObject& EndPanel(Scene& scene, GameObject& canvas, const char* name, const char* title);
};

}  // namespace yc
