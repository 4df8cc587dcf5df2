#pragma once
// A loaded scene: the game objects it owns, in creation order.
#include <memory>
#include <string>
#include <vector>

namespace yc {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    // A new active root object. Its components wake when the current build ends
    // (see World::BeginBuild), so builders can fill their fields first.
    GameObject& CreateGameObject(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    void GetRootGameObjects(std::vector<GameObject*>& out) const;

private:
    friend class World;
    friend class GameObject;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace yc
