#pragma once
// The registered scenes, by build index. Internal to the scene manager and the world.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/SceneManager.h"

namespace yc {

struct SceneTable {
    struct Entry {
        int buildIndex = -1;
        std::string name;
        SceneManager::Builder builder;
    };
    static SceneTable& Get();
    const Entry* Find(int buildIndex) const;
    const Entry* Find(std::string_view name) const;
    std::map<int, Entry> byIndex;
};

}  // namespace yc
