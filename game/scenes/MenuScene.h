#pragma once
// The main menu scene (build index 1, "0_Menu"): the meadow behind a camera, the menu's buttons (four
// match types, shop, profile, settings, free coins, daily bonus, share, rate, more games, quit) and its
// panels: levels, shop, profile, settings, quit dialog, free-coins results, daily bonus and the loading
// screen, with the advert overlays the menu asks for.
namespace yc {

class Scene;

class MenuScene {
public:
    static constexpr int kBuildIndex = 1;
    static constexpr const char* kName = "0_Menu";
    static constexpr int kLevelCount = 25;

    static void Build(Scene& scene);
};

}  // namespace yc
