#include "game/scenes/GameScenes.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/scenes/ArcadeScene.h"
#include "game/scenes/FrontEndScenes.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/PlayScene.h"

namespace yc {

void RegisterGameScenes() {
    SceneManager::ClearSceneTable();
    SceneManager::RegisterScene(0, "Splash", [](Scene& s) { FrontEndScenes::BuildSplash(s); });
    SceneManager::RegisterScene(MenuScene::kBuildIndex, MenuScene::kName, [](Scene& s) { MenuScene::Build(s); });
    SceneManager::RegisterScene(2, "Distance_Mode", [](Scene& s) { PlayScene::Build(s); });
    SceneManager::RegisterScene(3, "Time_Attack_Mode", [](Scene& s) { PlayScene::Build(s); });
    SceneManager::RegisterScene(4, "My_Arcade_Mode", [](Scene& s) { ArcadeScene::Build(s); });
    SceneManager::RegisterScene(5, "1v1_Mode", [](Scene& s) { PlayScene::Build(s); });
}

}  // namespace yc
