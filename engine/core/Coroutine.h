#pragma once
// Frame-stepped routines as C++20 coroutines:
//
//   Coroutine Countdown() {
//       co_await WaitForSeconds(2);          // game time: holds while the time scale is 0
//       co_await WaitForSecondsRealtime(0.2f);
//       co_await NextFrame();
//   }
//
// A routine runs at once up to its first wait; the world resumes it when the wait is over.
// It is stopped when its owner is deactivated or destroyed, so `this` stays valid inside,
// but re-check every Ref you hold after each co_await.
#include <coroutine>
#include <cstdint>
#include <utility>

namespace yc {

enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, FixedUpdate };

class Coroutine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;
        std::int64_t frame = 0;  // the frame in which the wait began
        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Coroutine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Identifies a started routine, for StopCoroutine. Zero is none.
struct CoroutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct WaitForSeconds : WaitBase {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Coroutine::Handle h) const;
};

struct WaitForSecondsRealtime : WaitBase {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Coroutine::Handle h) const;
};

struct NextFrame : WaitBase {
    void await_suspend(Coroutine::Handle h) const;
};

struct EndOfFrame : WaitBase {
    void await_suspend(Coroutine::Handle h) const;
};

struct WaitForFixedUpdate : WaitBase {
    void await_suspend(Coroutine::Handle h) const;
};

}  // namespace yc
