#pragma once
// The game's procedural meshes, shared: each is built the first time it is asked for and then handed to
// every renderer that shows it, so a pool of arrows or a reloaded scene reuses one copy (and one GPU
// upload). Meshes that depend on a scene's layout are built per call.
#include <memory>

#include "engine/render/Mesh.h"
#include "game/assets/MeshTarget.h"

namespace yc {

class Meshes {
public:
    using Shared = std::shared_ptr<const Mesh>;

    static Shared BowGrip();
    static Shared BowLimbTop();
    static Shared BowLimbBottom();
    static Shared BowStringAnchor();
    static Shared Arrow();

    static Shared TargetFace(const TargetGeometry& g);
    static Shared TargetBoss(const TargetGeometry& g);

    static Shared MeadowField();
    static Shared MeadowLane(float fromX, float toX);
    static Shared MeadowHills();
    static Shared MeadowBank();
    static Shared MeadowTrees();
    static Shared MeadowFence();
    static Shared MeadowHayBales();

    // For a process that never draws (the headless command line): the scenery of the meadow and
    // of the other places is left empty, as no rule reads it. Call before the first scene loads.
    static void LeaveSceneryEmpty();
    static bool sceneryBuilt();
};

}  // namespace yc
