#pragma once
// Component lookups without a dynamic_cast per component: every component type gets a small index when it
// is first seen, and whether one type is a kind of another is worked out once per pair and remembered.
// A component's index is that of its complete type, taken when it is attached to its object.
// Safe to call from any thread; the table is a fixed block of atomics, so lookups never lock.
#include <atomic>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace yc {

class ComponentTypes {
public:
    // Types beyond this many fall back to a plain dynamic_cast.
    static constexpr int kMaxTypes = 256;
    static constexpr int kUnindexed = -1;

    // The index of a type, kUnindexed once the table is full. The same for the life of the process.
    static int IndexOf(const std::type_info& type);
    template <class T>
    static int Index() {
        static const int index = IndexOf(typeid(T));
        return index;
    }

    // The component as a T, or null when it is not one: what dynamic_cast<T*> gives.
    template <class T>
    static T* As(Component* component) {
        if constexpr (!std::is_base_of_v<Component, T>) {
            return dynamic_cast<T*>(component);
        } else {
            const int from = component->typeIndex_, to = Index<T>();
            if (from == to) return static_cast<T*>(component);
            if (from == kUnindexed || to == kUnindexed) return dynamic_cast<T*>(component);
            std::atomic<std::int8_t>& known = kinds_[from * kMaxTypes + to];
            std::int8_t kind = known.load(std::memory_order_relaxed);
            if (kind == kUnknown) {
                // The answer depends only on the two types, so racing threads store the same value.
                kind = dynamic_cast<T*>(component) ? kIsA : kIsNot;
                known.store(kind, std::memory_order_relaxed);
            }
            return kind == kIsA ? static_cast<T*>(component) : nullptr;
        }
    }
    template <class T>
    static const T* As(const Component* component) {
        return As<T>(const_cast<Component*>(component));
    }

private:
    static constexpr std::int8_t kUnknown = 0, kIsA = 1, kIsNot = 2;
    static std::atomic<std::int8_t> kinds_[kMaxTypes * kMaxTypes];
};

}  // namespace yc
