/*
 * Ties each scene id to the function that fills that scene, and hands the whole table to the
 * SceneManager. The table's order is checked at compile time, so a misplaced row stops the build
 * instead of opening the wrong scene.
 */
#include "game/scenes/GameScenes.h"

#include <array>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/match/SceneTable.h"
#include "game/scenes/ArcadeScene.h"
#include "game/scenes/DistanceScene.h"
#include "game/scenes/FrontEndScenes.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/TimeAttackScene.h"
#include "game/scenes/TwoPlayerScene.h"

namespace yc {

namespace {

struct Builder {
    SceneId scene;
    // A plain function pointer keeps the table constexpr; the lambdas capture nothing, so they
    // convert to it, and they drop whatever Build returns.
    void (*build)(Scene&);
};

// One builder per scene row, in the table's order.
constexpr std::array<Builder, SceneTable::kCount> kBuilders{{
    {SceneId::Splash, [](Scene& s) { FrontEndScenes::BuildSplash(s); }},
    {MenuScene::kScene, [](Scene& s) { MenuScene::Build(s); }},
    {DistanceScene::kScene, [](Scene& s) { DistanceScene::Build(s); }},
    {TimeAttackScene::kScene, [](Scene& s) { TimeAttackScene::Build(s); }},
    {ArcadeScene::kScene, [](Scene& s) { ArcadeScene::Build(s); }},
    {TwoPlayerScene::kScene, [](Scene& s) { TwoPlayerScene::Build(s); }},
}};

constexpr bool EveryRowBuilt() {
    // Position must equal index: DistanceScene::kScene stands at i = 2, so SceneTable::Index must
    // give 2 for it.
    for (std::size_t i = 0; i < kBuilders.size(); ++i)
        if (SceneTable::Index(kBuilders[i].scene) != static_cast<int>(i)) return false;
    return true;
}
static_assert(EveryRowBuilt(), "each scene row has its builder, in the table's order");

}  // namespace

void RegisterGameScenes() {
    // Emptied first, so a second call does not add to earlier registrations.
    SceneManager::ClearSceneTable();
    for (const Builder& b : kBuilders)
        SceneManager::RegisterScene(SceneTable::Index(b.scene), std::string(SceneTable::Name(b.scene)), b.build);
}

}  // namespace yc
