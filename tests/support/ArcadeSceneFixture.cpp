/*
 * Makes MatchSceneFixture load the arcade scene and keeps the controller which that build returns.
 * A level has to be selected before the load, because the builder takes the bow position from the
 * layout at that moment.
 */
#include "tests/support/ArcadeSceneFixture.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/data/GameManager.h"
#include "game/data/PrefKeys.h"

namespace yc::test {

void ArcadeSceneFixture::SetUp() {
    MatchSceneFixture::SetUp();
    sceneBuilder = [this](Scene& scene, const PlaySceneLayout& l) {
        ArcadeScene::Parts built = ArcadeScene::Build(scene, l);
        controller = built.controller;
        return built.play;
    };
}

void ArcadeSceneFixture::SelectLevel(int level, bool skipHelp) {
    GameManager::Instance().Selected_Level = level;
    PlayerPrefs::SetInt(PrefKeys::kArcadeSkipHelp, skipHelp ? 1 : 0);
    // A level without a row leaves the bow where it stood.
    if (const ControllerArcade::Level* row = ControllerArcade::FindLevel(level)) layout.bowPosition.x = row->bowX;
}

void ArcadeSceneFixture::LoadLevel(int level, bool skipHelp) {
    SelectLevel(level, skipHelp);
    LoadMatch(skipHelp);
}

}  // namespace yc::test
