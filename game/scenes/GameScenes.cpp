#include "game/scenes/GameScenes.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/scenes/ArcadeScene.h"
#include "game/scenes/PlayScene.h"
#include "game/scenes/SceneKit.h"

namespace yc {

void RegisterGameScenes() {
    SceneManager::ClearSceneTable();
    // The splash and the menu get their content with the front end; until then they are empty rooms.
    SceneManager::RegisterScene(0, "0_Splash", [](Scene& s) { SceneKit::Child(s, nullptr, "Splash"); });
    SceneManager::RegisterScene(1, "0_Menu", [](Scene& s) { SceneKit::Child(s, nullptr, "Menu"); });
    SceneManager::RegisterScene(2, "Distance_Mode", [](Scene& s) { PlayScene::Build(s); });
    SceneManager::RegisterScene(3, "Time_Attack_Mode", [](Scene& s) { PlayScene::Build(s); });
    SceneManager::RegisterScene(4, "My_Arcade_Mode", [](Scene& s) { ArcadeScene::Build(s); });
    SceneManager::RegisterScene(5, "1v1_Mode", [](Scene& s) { PlayScene::Build(s); });
}

}  // namespace yc
