#pragma once
// The splash and a plain stand-in for the main menu: a level list for the level
// mode, levels up to one past the highest completed open. The full menu (modes,
// shop, settings, profile) replaces the stand-in.

namespace yc {

class Scene;

class FrontEndScenes {
public:
    static void BuildSplash(Scene& scene);
    static void BuildMenu(Scene& scene);
};

}  // namespace yc
