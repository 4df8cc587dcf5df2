#pragma once
// What a play scene looks like: meshes and materials for the bow, the arrows, the target set-ups, the
// ground and the places (see Environments). The target is dressed after the scene's logic is built; the
// bow, the arrows and the target set-ups are dressed by their builders with the parts they made. Drawing reads
// these components and never changes the scene.
#include "game/scenes/PlayScene.h"

namespace yc {

class LineRenderer;
class ParticleEmitter;
class Transform;

class PlaySceneLooks {
public:
    static void Dress(Scene& scene, PlayScene::Parts& parts, const PlaySceneLayout& layout);

    // The string and its two ends, at the limbs' tips; the riser and limbs are the equipped bow's model
    // (see BowUsed).
    static void DressBow(GameObject& stringStart, GameObject& stringEnd, LineRenderer& string);

    // The trail of one arrow of the pool; the template calls this on each copy it makes.
    // Also draws an arrow that scored square to the face, as a short stub over the ring it scored.
    // body is the arrow's model root, trail its trail's object.
    static void DressArrow(GameObject& arrow, Transform& body, GameObject& trail);
    // The copy an arrow leaves in the target, whose model root is shaft: drawn as the arrow that left it.
    static void DressDummyArrow(GameObject& dummy, Transform& shaft);

    // The meadow: field, lane, hills, trees, fence and hay bales under one root (its sky is the
    // environment's, see Environments).
    static GameObject& BuildMeadow(Scene& scene, const PlaySceneLayout& layout);
    // Rain and snow over the range, hidden until the environment asks for them.
    static ParticleEmitter& BuildRain(Scene& scene, const PlaySceneLayout& layout);
    static ParticleEmitter& BuildSnow(Scene& scene, const PlaySceneLayout& layout);

    // The three set-ups a mode's scene may put under the target rig to hold the face up, with their parts.
    struct TargetSetUps {
        GameObject* rig;
        GameObject *board, *legLeft, *legRight, *legBack;
        GameObject *mast, *foot;   // the pole set-up's
        GameObject *frame, *base;  // the stand's
    };
    // Gives each part its mesh, made in the rig's frame, where the set-up's builder placed it.
    static void DressTargetSetUps(const TargetSetUps& setUps, const PlaySceneLayout& layout);

    // Names of the three target set-ups under the target rig.
    static constexpr const char* kBoardSetUp = "Target_Board";
    static constexpr const char* kPoleSetUp = "Target_Pole";
    static constexpr const char* kStandSetUp = "Target_stand";
};

}  // namespace yc
