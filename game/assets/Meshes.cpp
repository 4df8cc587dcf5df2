/*
 * Wraps the mesh builders' results in shared pointers to const. Parameterless getters keep theirs
 * in a function-local static, while those taking arguments build a new mesh per call. The meadow
 * getters first consult one process-wide flag and, once it is cleared, wrap a default Mesh
 * instead, so callers still get a non-null pointer.
 */
#include "game/assets/Meshes.h"

#include "game/assets/MeshArrow.h"
#include "game/assets/MeshBow.h"
#include "game/assets/MeshMeadow.h"

namespace yc {

namespace {
Meshes::Shared Make(Mesh mesh) { return std::make_shared<const Mesh>(std::move(mesh)); }
// Nothing here sets the flag back to true, so clearing it lasts for the whole process.
bool& SceneryBuilt() {
    static bool built = true;
    return built;
}
bool Drawn() { return SceneryBuilt(); }
}  // namespace

void Meshes::LeaveSceneryEmpty() { SceneryBuilt() = false; }
bool Meshes::sceneryBuilt() { return SceneryBuilt(); }

// The shared ones are built on first use (thread-safe statics) and kept for the life of the process.

Meshes::Shared Meshes::BowGrip() {
    static const Shared mesh = Make(MeshBow::Grip());
    return mesh;
}
Meshes::Shared Meshes::BowLimbTop() {
    static const Shared mesh = Make(MeshBow::Limb(true));
    return mesh;
}
Meshes::Shared Meshes::BowLimbBottom() {
    static const Shared mesh = Make(MeshBow::Limb(false));
    return mesh;
}
Meshes::Shared Meshes::BowStringAnchor() {
    static const Shared mesh = Make(MeshBow::StringAnchor());
    return mesh;
}
Meshes::Shared Meshes::Arrow() {
    static const Shared mesh = Make(MeshArrow::Build());
    return mesh;
}

// Not cached: a static would freeze the first caller's geometry for every later target. The
// scenery flag has no effect on targets.
Meshes::Shared Meshes::TargetFace(const TargetGeometry& g) { return Make(MeshTarget::Face(g)); }
Meshes::Shared Meshes::TargetBoss(const TargetGeometry& g) { return Make(MeshTarget::Boss(g)); }

Meshes::Shared Meshes::MeadowField() {
    // The flag is read only while the static initialises, so clearing it after the first call
    // leaves the built field in place.
    static const Shared mesh = Make(Drawn() ? MeshMeadow::Field() : Mesh{});
    return mesh;
}
Meshes::Shared Meshes::MeadowLane(float fromX, float toX) {
    // Without a static, the flag is read on each call, so clearing it affects the very next lane.
    return Make(Drawn() ? MeshMeadow::Lane(fromX, toX) : Mesh{});
}
Meshes::Shared Meshes::MeadowHills() {
    static const Shared mesh = Make(Drawn() ? MeshMeadow::Hills() : Mesh{});
    return mesh;
}
Meshes::Shared Meshes::MeadowBank() {
    static const Shared mesh = Make(Drawn() ? MeshMeadow::Bank() : Mesh{});
    return mesh;
}
Meshes::Shared Meshes::MeadowTrees() {
    static const Shared mesh = Make(Drawn() ? MeshMeadow::Trees() : Mesh{});
    return mesh;
}
Meshes::Shared Meshes::MeadowFence() {
    static const Shared mesh = Make(Drawn() ? MeshMeadow::Fence() : Mesh{});
    return mesh;
}
Meshes::Shared Meshes::MeadowHayBales() {
    static const Shared mesh = Make(Drawn() ? MeshMeadow::HayBales() : Mesh{});
    return mesh;
}

}  // namespace yc
