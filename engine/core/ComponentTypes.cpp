/*
 * Numbers component types in order of first request, under a lock, and holds the zero-filled table
 * in which As remembers its answers.
 */
#include "engine/core/ComponentTypes.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace yc {

std::atomic<std::int8_t> ComponentTypes::kinds_[kMaxTypes * kMaxTypes] = {};

int ComponentTypes::IndexOf(const std::type_info& type) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, int> indices;
    const std::lock_guard lock(mutex);
    if (auto it = indices.find(type); it != indices.end()) return it->second;
    // The 256th type gets 255; later ones are remembered as kUnindexed.
    const int index = indices.size() < kMaxTypes ? static_cast<int>(indices.size()) : kUnindexed;
    indices.emplace(type, index);
    return index;
}

}  // namespace yc
