#pragma once
// The places a play scene can stand in, one per row of Places (0 the meadow). Each is a template of our
// own meshes with its own sky; every play scene carries all the templates, the rain and the snow in its
// EnvironmentScript, which places the chosen one when the scene wakes. The menu shows place 0 as its
// backdrop.
#include "engine/core/Prefab.h"
#include "engine/render/Environment.h"
#include "game/assets/environments/Places.h"
#include "game/scenes/PlayScene.h"

namespace yc {

class EnvironmentScript;

class Environments {
public:
    static constexpr int kCount = Places::kCount;

    // Builds place n (a number outside the table builds 0) under one root named "Environment_<Name>".
    static Prefab Template(int n, const PlaySceneLayout& layout = {});
    static Environment Sky(int n);
    static const char* Name(int n);

    // The scene's EnvironmentScript with every place's template, their markers and skies, the scene's sky
    // object, and the rain and snow (hidden until the script shows them).
    static EnvironmentScript& AddTo(Scene& scene, const PlaySceneLayout& layout);
};

}  // namespace yc
