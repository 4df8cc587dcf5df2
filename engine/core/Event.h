#pragma once
// A class-wide event: a list of (owner, handler) registrations raised in the
// order they subscribed. A handler may unsubscribe (itself or others) while the
// event runs; a registration whose owner has died is skipped and dropped.
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace yc {

template <class... Args>
class Event {
public:
    template <class C>
    void Subscribe(C* owner, void (C::*handler)(Args...)) {
        static_assert(std::is_base_of_v<Object, C>, "event owners are engine objects");
        entries_.push_back(MakeEntry(owner, handler));
    }

    // Removes one registration of this handler on this owner, the earliest one.
    template <class C>
    void Unsubscribe(C* owner, void (C::*handler)(Args...)) {
        const Entry wanted = MakeEntry(owner, handler);
        for (Entry& e : entries_) {
            if (e.alive && e.owner == wanted.owner && std::memcmp(e.method, wanted.method, sizeof e.method) == 0) {
                e.alive = false;
                dirty_ = true;
                break;
            }
        }
        if (depth_ == 0) Compact();
    }

    void Raise(Args... args) {
        ++depth_;
        // Registrations added during the raise wait for the next one.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = entries_[i];
            if (!e.alive) continue;
            if (Object::Resolve(e.ownerId) == nullptr) {
                e.alive = false;
                dirty_ = true;
                continue;
            }
            Entry copy = e;  // the vector may grow inside the call
            copy.invoke(copy.owner, copy.method, args...);
        }
        if (--depth_ == 0) Compact();
    }

    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (const Entry& e : entries_) n += e.alive ? 1 : 0;
        return n;
    }
    void Clear() {
        for (Entry& e : entries_) e.alive = false;
        dirty_ = true;
        if (depth_ == 0) Compact();
    }

private:
    struct Entry {
        void* owner;
        ObjectId ownerId;
        alignas(void*) unsigned char method[2 * sizeof(void*)];
        void (*invoke)(void*, const unsigned char*, Args...);
        bool alive;
    };

    template <class C>
    static Entry MakeEntry(C* owner, void (C::*handler)(Args...)) {
        using Method = void (C::*)(Args...);
        static_assert(sizeof(Method) <= sizeof(Entry::method));
        Entry e{};
        e.owner = owner;
        e.ownerId = static_cast<Object*>(owner)->id();
        std::memcpy(e.method, &handler, sizeof(Method));
        e.invoke = [](void* o, const unsigned char* m, Args... a) {
            Method method;
            std::memcpy(&method, m, sizeof(Method));
            (static_cast<C*>(o)->*method)(a...);
        };
        e.alive = true;
        return e;
    }

    void Compact() {
        if (!dirty_) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
        dirty_ = false;
    }

    std::vector<Entry> entries_;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace yc
