/*
 * Creates named, posed objects and stamps tags and layers for scene builders, returning the object
 * so calls can be chained.
 */
#include "game/scenes/SceneKit.h"

#include "engine/core/Scene.h"

namespace yc {

GameObject& SceneKit::Child(Scene& scene, GameObject* parent, std::string name, const Vector3& localPosition,
                            const Vector3& localEuler) {
    GameObject& object = scene.CreateGameObject(std::move(name));
    // The parent is set first, so the pose below is read in the parent's frame.
    if (parent) object.transform().SetParent(&parent->transform(), false);
    object.transform().SetLocalPosition(localPosition);
    object.transform().SetLocalEulerAngles(localEuler);
    return object;
}

GameObject& SceneKit::Tagged(GameObject& object, std::string tag, int layer) {
    object.SetTag(std::move(tag));
    object.SetLayer(layer);
    return object;
}

}  // namespace yc
