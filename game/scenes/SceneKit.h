#pragma once
// Small helpers for scene builders: named children, tags, layers and poses in one line.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace yc {

class Scene;

class SceneKit {
public:
    // A new object under parent (or at the root when parent is null), at a local pose.
    static GameObject& Child(Scene& scene, GameObject* parent, std::string name,
                             const Vector3& localPosition = {0, 0, 0}, const Vector3& localEuler = {0, 0, 0});
    static GameObject& Tagged(GameObject& object, std::string tag, int layer = 0);
};

}  // namespace yc
