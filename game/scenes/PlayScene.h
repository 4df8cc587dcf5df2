#pragma once
// The content every play scene shares: the match state, the bow and its arrows,
// the target assembly with its rings, pole, ground and dead zone, the camera rig,
// sound, the save-file owner, and the HUD and panels. The four match types add
// their mode controller on top.
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace yc {

class AdaptiveCamera;
class GameController;
class GameObject;
class Scene;
class Shooter;
class SoundController;

struct PlaySceneLayout {
    Vector3 bowPosition{34.0f, 1.6f, 0.0f};
    Vector3 targetPosition{0.0f, 1.6f, 0.0f};
    float targetRadius = 0.61f;  // metres, a 122 cm face
};

class PlayScene {
public:
    // What later builders hang their parts on; valid while the scene is being built.
    struct Parts {
        GameController* match = nullptr;
        Shooter* shooter = nullptr;
        AdaptiveCamera* rig = nullptr;
        SoundController* sound = nullptr;
        GameObject* targetRig = nullptr;
        GameObject* target = nullptr;
        GameObject* hud = nullptr;
        GameObject* canvas = nullptr;
    };

    static Parts Build(Scene& scene, const PlaySceneLayout& layout = {});

    static Prefab ArrowTemplate();
    static Prefab DotTemplate();
    static Prefab DummyArrowTemplate();

private:
    static void BuildTarget(Scene& scene, const PlaySceneLayout& layout, Parts& parts);
    static void BuildGroundAndDeadZone(Scene& scene);
    static GameObject& BuildBow(Scene& scene, const PlaySceneLayout& layout);
    static void BuildSound(Scene& scene, Parts& parts);
    static void BuildHud(Scene& scene, Parts& parts);
};

}  // namespace yc
