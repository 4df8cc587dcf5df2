#pragma once
// The launch scene: the title over a plain backdrop while the splash waits to load the menu.

namespace yc {

class Scene;

class FrontEndScenes {
public:
    static void BuildSplash(Scene& scene);
};

}  // namespace yc
