/*
 * Build opens a world build, runs the builder in the active scene and returns with the build still
 * open, so each Instantiate places its copy first and then ends the build.
 */
#include "engine/core/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace yc {

GameObject& Prefab::Build() const {
    World& world = World::Get();
    world.BeginBuild();
    GameObject& object = builder_(world.activeScene());
    return object;
}

GameObject& Prefab::Instantiate() const {
    GameObject& object = Build();
    World::Get().EndBuild();
    return object;
}

GameObject& Prefab::Instantiate(const Vector3& position, const Quaternion& rotation) const {
    GameObject& object = Build();
    // Set before EndBuild, so components wake at the final pose.
    object.transform().SetPositionAndRotation(position, rotation);
    World::Get().EndBuild();
    return object;
}

GameObject& Prefab::Instantiate(Transform& parent) const {
    GameObject& object = Build();
    object.transform().SetParent(&parent, false);
    World::Get().EndBuild();
    return object;
}

}  // namespace yc
