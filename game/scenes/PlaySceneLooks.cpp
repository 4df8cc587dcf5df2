#include "game/scenes/PlaySceneLooks.h"

namespace yc {

void PlaySceneLooks::Dress(Scene&, PlayScene::Parts&, const PlaySceneLayout&) {}

}  // namespace yc
