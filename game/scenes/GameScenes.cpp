/*
 * Fills the scene table, pairing a build index and a name with a function that builds into the
 * scene it receives. Nothing is built here; the functions capture nothing and just forward to each
 * scene's own builder.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/scenes/ArcadeScene.h"
#include "game/scenes/DistanceScene.h"
#include "game/scenes/FrontEndScenes.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/TimeAttackScene.h"
#include "game/scenes/TwoPlayerScene.h"

namespace yc {

void RegisterGameScenes() {
    // Emptied first, so a second call starts from a clean table instead of adding to the old one.
    SceneManager::ClearSceneTable();
    SceneManager::RegisterScene(0, "Splash", [](Scene& s) { FrontEndScenes::BuildSplash(s); });
    // From here on, index and name come from the scene's own class.
    SceneManager::RegisterScene(MenuScene::kBuildIndex, MenuScene::kName, [](Scene& s) { MenuScene::Build(s); });
    SceneManager::RegisterScene(DistanceScene::kBuildIndex, DistanceScene::kName,
                                [](Scene& s) { DistanceScene::Build(s); });
    SceneManager::RegisterScene(TimeAttackScene::kBuildIndex, TimeAttackScene::kName,
                                [](Scene& s) { TimeAttackScene::Build(s); });
    SceneManager::RegisterScene(ArcadeScene::kBuildIndex, ArcadeScene::kName, [](Scene& s) { ArcadeScene::Build(s); });
    SceneManager::RegisterScene(TwoPlayerScene::kBuildIndex, TwoPlayerScene::kName,
                                [](Scene& s) { TwoPlayerScene::Build(s); });
}

}  // namespace yc
