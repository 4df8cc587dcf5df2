#pragma once
// The eight places a play scene can stand in, 0 to 7: 0 meadow, 1 forest edge, 2 snowfield, 3 autumn
// park, 4 moor, 5 lakeside, 6 marsh, 7 canyon. Each is a template of our own meshes with its own sky;
// every play scene carries all eight templates, the rain and the snow in its EnvironmentScript, which
// places the chosen one when the scene wakes. The menu shows place 0 as its backdrop.
#include "engine/core/Prefab.h"
#include "engine/render/Environment.h"
#include "game/scenes/PlayScene.h"

namespace yc {

class EnvironmentScript;

class Environments {
public:
    static constexpr int kCount = 8;

    // Builds place n (0 to 7; anything else builds 0) under one root named "Environment_<Name>".
    static Prefab Template(int n, const PlaySceneLayout& layout = {});
    static Environment Sky(int n);
    static const char* Name(int n);

    // The scene's EnvironmentScript with the eight templates, their markers and skies, the scene's sky
    // object, and the rain and snow (hidden until the script shows them).
    static EnvironmentScript& AddTo(Scene& scene, const PlaySceneLayout& layout);
};

}  // namespace yc
