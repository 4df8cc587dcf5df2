/*
 * Builds the bow's animator from two clips that scale the grip, one the reverse of the other.
 */
#include "game/scenes/BowAnimations.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "game/scenes/PlayScene.h"

namespace yc {

std::shared_ptr<AnimatorController> BowAnimations::Controller() {
    using P = AnimationClip::Property;
    auto draw = std::make_shared<AnimationClip>("Bow_Anim", 0.3f, false);
    draw->AddTrack(PlayScene::kGrip, P::LocalScale, {{0.0f, {1, 1, 1}}, {0.3f, {1.06f, 0.97f, 1.06f}}});
    auto back = std::make_shared<AnimationClip>("Bow_Back_Clip", 0.2f, false);
    // Starts at the exact scale where the draw clip ends, so a full draw is released without a
    // jump.
    back->AddTrack(PlayScene::kGrip, P::LocalScale, {{0.0f, {1.06f, 0.97f, 1.06f}}, {0.2f, {1, 1, 1}}});
    auto controller = std::make_shared<AnimatorController>("Bow");
    controller->AddState("Bow_Back_Clip", back);
    controller->AddState("Bow_Anim", draw);
    // This clip ends at scale 1, so an undrawn bow settles at rest.
    controller->defaultState = "Bow_Back_Clip";
    return controller;
}

}  // namespace yc
