#pragma once
// The launch scene: the game's title over a view of the range (the meadow, its sky and a target at
// the end of the lane) while the splash waits to load the menu. Also the range target the menu's
// backdrop shares with it.

namespace yc {

class GameObject;
class Scene;

class FrontEndScenes {
public:
    static void BuildSplash(Scene& scene);
    // A target face on its pole at the end of the range, as the level mode's first levels stand it.
    static GameObject& BuildRangeTarget(Scene& scene);
};

}  // namespace yc
