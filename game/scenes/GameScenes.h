#pragma once
// Registers a builder for every row of the scene table (game/match/SceneTable.h).

namespace yc {

void RegisterGameScenes();

}  // namespace yc
