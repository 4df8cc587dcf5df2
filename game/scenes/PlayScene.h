#pragma once
// The content every play scene shares: the match state, the bow and its arrows,
// the target assembly with its rings, pole, ground and dead zone, the camera rig,
// sound, the save-file owner, the HUD and panels, the place the match stands in
// (Environments) and the equipment check. The four match types add their mode
// controller on top.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace yc {

class AdaptiveCamera;
class GameController;
class GameObject;
class Scene;
class Shooter;
class SoundController;

// Where the range stands, in world units: the game counts 3 of them to the metre (as the distance mode
// does), so the archer stands on a 34-unit line (a little over 11 m) from a standard 122 cm face.
struct PlaySceneLayout {
    static constexpr float kUnitsPerMetre = 3;
    // The face's centre is at the standard 1.3 m; the bow is held level with it.
    static constexpr float kCentreHeight = 1.3f * kUnitsPerMetre;
    Vector3 bowPosition{34.0f, kCentreHeight, 0.0f};
    Vector3 targetPosition{0.0f, kCentreHeight, 0.0f};
    float targetRadius = 0.61f * kUnitsPerMetre;  // ring 1's outer edge
    // The board behind the rings, and the ring colliders on its front (along +x, towards the bow):
    // ring n's centre is at kRingBaseX + kRingStep * n, so each smaller ring stands slightly nearer.
    static constexpr float kBoardDepth = 0.36f;
    static constexpr float kRingBaseX = kBoardDepth * 0.5f + 0.01f;
    static constexpr float kRingStep = 0.004f;
    static constexpr float kRingThickness = 0.02f;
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
        GameObject* targetPole = nullptr;  // the target's own pole, below the face
        GameObject* hud = nullptr;
        GameObject* canvas = nullptr;
        GameObject* caption = nullptr;  // where the caption of spoken lines goes: over the HUD, under the panels
    };

    static Parts Build(Scene& scene, const PlaySceneLayout& layout = {});

    // Names of the bow's and the arrow's parts: the bow's animations find the grip by path and scale it;
    // the arrow's trail is handed to its Arrow.
    static constexpr const char* kGrip = "Grip";
    static constexpr const char* kLimbTop = "LimbTop";
    static constexpr const char* kLimbBottom = "LimbBottom";
    static constexpr const char* kTrail = "Particle";

    static Prefab ArrowTemplate();
    static Prefab DotTemplate();
    static Prefab DummyArrowTemplate();
    // The scene's sound controller with its music, effect sources and cues.
    static SoundController& BuildSound(Scene& scene);

private:
    static void BuildTarget(Scene& scene, const PlaySceneLayout& layout, Parts& parts);
    static void BuildGroundAndDeadZone(Scene& scene);
    struct BowParts {
        GameObject* bow = nullptr;
        GameObject* grip = nullptr;
        GameObject* limbTop = nullptr;
        GameObject* limbBottom = nullptr;
        GameObject* stringStart = nullptr;  // the string's ends, at the limbs' tips
        GameObject* stringEnd = nullptr;
    };
    static BowParts BuildBow(Scene& scene, const PlaySceneLayout& layout);
    static void BuildHud(Scene& scene, Parts& parts);
    // The equipment check (BowUsed) with its two error panels, whose Shop button opens the menu's shop.
    static void BuildEquipmentCheck(Scene& scene, Parts& parts, std::vector<Ref<GameObject>> bowModels);
    // The five models of each kind, hidden until BowUsed or ArrowUsed shows the equipped one.
    static std::vector<Ref<GameObject>> AddBowModels(Scene& scene, const BowParts& bow);
    static void AddArrowModels(Scene& scene, GameObject& parent, GameObject& arrow);
};

}  // namespace yc
