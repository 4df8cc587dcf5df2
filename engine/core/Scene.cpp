/*
 * Stores each new game object in the scene's owning list, whose pointers keep returned references
 * valid as it grows, and appends the parentless ones to a vector it does not clear first.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace yc {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string name) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    return *objects_.back();
}

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    for (const auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
}

}  // namespace yc
