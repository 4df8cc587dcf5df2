#pragma once
// The event of a widget (a button's onClick, a slider's onValueChanged): handlers
// that scene builders add, called in the order they were added.
//
//   button.onClick.AddListener(&menu, &MenuController::Story_Mode_Btn);   // skipped once menu dies
//   slider.onValueChanged.AddListener([](float v) { ... });
//
// A handler may add listeners while the event runs (they are called from the next
// Invoke on) or remove them all (the rest of this Invoke is skipped). Invoking
// allocates nothing.
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace yc {

template <class... Args>
class UIEvent {
public:
    using Handler = std::function<void(Args...)>;

    void AddListener(Handler handler) {
        if (!handler) return;
        (depth_ > 0 ? pending_ : handlers_).push_back(std::move(handler));
    }

    // A method of an engine object; the call is skipped once the object is destroyed.
    template <class C>
    void AddListener(C* owner, void (C::*method)(Args...)) {
        static_assert(std::is_base_of_v<Object, C>, "bind methods of engine objects, or pass a lambda");
        AddListener([ref = Ref<C>(owner), method](Args... args) {
            if (C* o = ref.Get()) (o->*method)(args...);
        });
    }
    // A method that takes no value, bound to an event that carries one (a toggle calling
    // a plain "flip" method); the value is dropped.
    template <class C>
    requires(sizeof...(Args) > 0) void AddListener(C* owner, void (C::*method)()) {
        static_assert(std::is_base_of_v<Object, C>, "bind methods of engine objects, or pass a lambda");
        AddListener([ref = Ref<C>(owner), method](Args...) {
            if (C* o = ref.Get()) (o->*method)();
        });
    }

    void RemoveAllListeners() {
        pending_.clear();
        if (depth_ > 0) {
            cleared_ = true;
            return;
        }
        handlers_.clear();
    }

    void Invoke(Args... args) {
        ++depth_;
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count && !cleared_; ++i) handlers_[i](args...);
        if (--depth_ > 0) return;
        if (cleared_) {
            handlers_.clear();
            cleared_ = false;
        }
        for (Handler& h : pending_) handlers_.push_back(std::move(h));
        pending_.clear();
    }

    std::size_t listenerCount() const { return handlers_.size() + pending_.size(); }

private:
    std::vector<Handler> handlers_;
    std::vector<Handler> pending_;  // added while an Invoke runs
    int depth_ = 0;
    bool cleared_ = false;
};

}  // namespace yc
