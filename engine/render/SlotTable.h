#pragma once
// Storage addressed by {index, generation} handles (MeshHandle, TextureHandle). Index 0 is never used, so a
// zero handle is null; releasing a slot bumps its generation, so old handles to it find nothing.
#include <cstdint>
#include <optional>
#include <vector>

namespace yc {

template <class T, class Handle>
class SlotTable {
public:
    Handle Insert(T value) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            slots_.emplace_back();
            index = static_cast<std::uint32_t>(slots_.size());
        }
        Slot& slot = slots_[index - 1];
        slot.value = std::move(value);
        return {index, slot.generation};
    }

    // Null for a null, stale or foreign handle.
    T* Get(Handle handle) {
        if (handle.index == 0 || handle.index > slots_.size()) return nullptr;
        Slot& slot = slots_[handle.index - 1];
        return slot.value && slot.generation == handle.generation ? &*slot.value : nullptr;
    }

    // Gives the value back to the caller (for freeing what it owns); nothing for a stale handle.
    std::optional<T> Remove(Handle handle) {
        if (!Get(handle)) return std::nullopt;
        Slot& slot = slots_[handle.index - 1];
        std::optional<T> out = std::move(slot.value);
        slot.value.reset();
        ++slot.generation;
        free_.push_back(handle.index);
        return out;
    }

    template <class F>
    void ForEach(F&& f) {
        for (Slot& slot : slots_) {
            if (slot.value) f(*slot.value);
        }
    }

private:
    struct Slot {
        std::optional<T> value;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace yc
