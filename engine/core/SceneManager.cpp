/*
 * Maps build indexes and names to scene builders and turns load calls into requests to World. One
 * process-wide table backs the static methods, so a scene must be registered before it can be
 * loaded. The load calls only check the table; World looks the entry up again and runs its builder
 * when it performs the load at the end of a frame.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneTable.h"
#include "engine/core/World.h"

namespace yc {

SceneTable& SceneTable::Get() {
    static SceneTable table;
    return table;
}

const SceneTable::Entry* SceneTable::Find(int buildIndex) const {
    const auto it = byIndex.find(buildIndex);
    return it == byIndex.end() ? nullptr : &it->second;
}

// Walks the map in ascending build index, so if two scenes share a name, the one with the lowest
// index is found.
const SceneTable::Entry* SceneTable::Find(std::string_view name) const {
    for (const auto& [index, entry] : byIndex)
        if (entry.name == name) return &entry;
    return nullptr;
}

// Registering an index a second time replaces its entry, so the scene count does not grow.
void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder) {
    SceneTable::Get().byIndex[buildIndex] = {buildIndex, std::move(name), std::move(builder)};
}

void SceneManager::ClearSceneTable() { SceneTable::Get().byIndex.clear(); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(SceneTable::Get().byIndex.size()); }
bool SceneManager::HasScene(int buildIndex) { return SceneTable::Get().Find(buildIndex) != nullptr; }
bool SceneManager::HasScene(std::string_view name) { return SceneTable::Get().Find(name) != nullptr; }

// Gives -1 for an unknown name, after logging it; callers request a load only for an index of 0 or
// above.
static int IndexOf(std::string_view name) {
    const SceneTable::Entry* entry = SceneTable::Get().Find(name);
    if (!entry) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded because it is not in the scene table of this build");
        return -1;
    }
    return entry->buildIndex;
}

static bool Known(int buildIndex) {
    if (SceneTable::Get().Find(buildIndex)) return true;
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                    " couldn't be loaded because it is not in the scene table of this build");
    return false;
}

void SceneManager::LoadScene(int buildIndex) {
    if (Known(buildIndex)) World::Get().RequestLoad(buildIndex, nullptr);
}

void SceneManager::LoadScene(std::string_view name) {
    if (const int index = IndexOf(name); index >= 0) World::Get().RequestLoad(index, nullptr);
}

// The operation is returned even for an unknown index, so callers need no null check, but as no
// request goes with it, it stays at progress 0 and not done.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (Known(buildIndex)) World::Get().RequestLoad(buildIndex, op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    if (const int index = IndexOf(name); index >= 0) World::Get().RequestLoad(index, op);
    return op;
}

Scene& SceneManager::GetActiveScene() { return World::Get().activeScene(); }

}  // namespace yc
