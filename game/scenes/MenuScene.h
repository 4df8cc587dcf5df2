#pragma once
// The main menu scene: the meadow behind a camera, the menu's buttons (four
// match types, shop, profile, settings, free coins, daily bonus, share, rate, more games, quit) and its
// panels: levels, shop, profile, settings, quit dialog, free-coins results, daily bonus and the loading
// screen, with the advert overlays the menu asks for.
#include "game/match/SceneTable.h"

namespace yc {

class Scene;

class MenuScene {
public:
    static constexpr SceneId kScene = SceneId::Menu;

    static void Build(Scene& scene);
};

}  // namespace yc
