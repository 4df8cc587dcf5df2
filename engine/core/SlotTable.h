#pragma once
// Storage addressed by {index, generation} handles: objects, GPU meshes and textures, audio voices. Index 0 is
// never used, so a zero handle is null; removing a value bumps its slot's generation, so old handles to the
// slot find nothing, even once the slot holds something else. Constant-initialisable, so a global table
// exists before any static constructor runs and needs no guard on lookup.
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"

namespace yc {

// What a slot holds: a value or nothing. A pointer is its own "nothing" (null), which keeps a table of
// pointers (the object registry) at two words a slot and its lookup at one load and two compares.
template <class T>
struct SlotValue {
    std::optional<T> value;
    bool Has() const { return value.has_value(); }
    T& Ref() { return *value; }
    const T& Ref() const { return *value; }
    void Set(T v) { value = std::move(v); }
    std::optional<T> Take() { return std::exchange(value, std::nullopt); }
};

template <class T>
struct SlotValue<T*> {
    T* value = nullptr;
    bool Has() const { return value != nullptr; }
    T*& Ref() { return value; }
    T* const& Ref() const { return value; }
    void Set(T* v) {
        YC_ASSERT(v != nullptr, "a null pointer would read as an empty slot");
        value = v;
    }
    std::optional<T*> Take() { return std::exchange(value, nullptr); }
};

// Handle: a struct of std::uint32_t index and generation. kMaxIndex caps the slots for handles packed into
// fewer bits; generations wrap within kGenerationMask and skip 0.
template <class T, class Handle, std::uint32_t kMaxIndex = std::numeric_limits<std::uint32_t>::max(),
          std::uint32_t kGenerationMask = std::numeric_limits<std::uint32_t>::max()>
class SlotTable {
public:
    Handle Insert(T value) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            YC_ASSERT(slots_.size() < kMaxIndex, "slot table full");
            slots_.emplace_back();
            index = static_cast<std::uint32_t>(slots_.size());
        }
        Slot& slot = slots_[index - 1];
        slot.value.Set(std::move(value));
        ++live_;
        return {index, slot.generation};
    }

    // Null for a null, stale or foreign handle.
    T* Get(Handle handle) { return const_cast<T*>(std::as_const(*this).Get(handle)); }
    const T* Get(Handle handle) const {
        const std::uint32_t at = handle.index - 1;  // index 0 wraps round and falls out of range
        if (at >= slots_.size()) return nullptr;
        const Slot& slot = slots_[at];
        return slot.generation == handle.generation && slot.value.Has() ? &slot.value.Ref() : nullptr;
    }

    // The live value in a slot, by index alone, for callers that keep indices of their own.
    T* At(std::uint32_t index) {
        const std::uint32_t at = index - 1;
        return at < slots_.size() && slots_[at].value.Has() ? &slots_[at].value.Ref() : nullptr;
    }

    // Gives the value back to the caller (for freeing what it owns); nothing for a stale handle.
    std::optional<T> Remove(Handle handle) {
        if (!Get(handle)) return std::nullopt;
        return Vacate(handle.index);
    }

    // Empties every slot; every handle given out so far goes stale.
    void Clear() {
        for (std::uint32_t index = 1; index <= slots_.size(); ++index) {
            if (slots_[index - 1].value.Has()) Vacate(index);
        }
    }

    std::size_t Size() const { return live_; }

    template <class F>
    void ForEach(F&& f) {
        for (Slot& slot : slots_) {
            if (slot.value.Has()) f(slot.value.Ref());
        }
    }

    // f(index, value) for every live value, in index order.
    template <class F>
    void ForEachIndexed(F&& f) {
        for (std::uint32_t index = 1; index <= slots_.size(); ++index) {
            if (slots_[index - 1].value.Has()) f(index, slots_[index - 1].value.Ref());
        }
    }

private:
    struct Slot {
        SlotValue<T> value;
        std::uint32_t generation = 1;
    };

    std::optional<T> Vacate(std::uint32_t index) {
        Slot& slot = slots_[index - 1];
        std::optional<T> out = slot.value.Take();
        const std::uint32_t next = (slot.generation + 1) & kGenerationMask;
        slot.generation = next == 0 ? 1 : next;
        free_.push_back(index);
        --live_;
        return out;
    }

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

}  // namespace yc
