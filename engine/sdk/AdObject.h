#pragma once
// What every ad object of the network stand-in shares: its format, unit, state and the
// change counter the drawing layer and the ad inspector read. Ad objects are shared between
// the game and the network's thread, so they live in shared_ptr; the state is atomic.
//
// Threads: create, load, show, hide and destroy on the main thread; the events of an object
// are raised on the network's thread (see AdWorker) and must hand any engine work to the
// MainThreadExecutor. Set an object's event handlers before its first load or show.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/sdk/AdTypes.h"

namespace yc {

class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    enum class State { Idle, Loading, Loaded, FailedToLoad, Showing, Closed, FailedToShow, Destroyed };
    static const char* StateName(State state);

    virtual ~AdObject() = default;
    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }
    State state() const { return state_.load(std::memory_order_acquire); }
    bool destroyed() const { return state() == State::Destroyed; }
    // Bumped by every change the screen or the inspector should show.
    std::uint32_t version() const { return version_.load(std::memory_order_acquire); }
    // A unit of the right form; the network refuses others at load.
    static bool IsWellFormedUnit(const std::string& adUnitId);

protected:
    AdObject(AdFormat format, std::string adUnitId) : format_(format), adUnitId_(std::move(adUnitId)) {}
    void SetState(State state) {
        state_.store(state, std::memory_order_release);
        Touch();
    }
    // Moves from `from` to `to` only when still in `from`; false when something else came first.
    bool Transition(State from, State to) {
        const bool moved = state_.compare_exchange_strong(from, to, std::memory_order_acq_rel);
        if (moved) Touch();
        return moved;
    }
    void Touch() { version_.fetch_add(1, std::memory_order_acq_rel); }
    void Register();  // lists the object for the drawing layer and the inspector

private:
    const AdFormat format_;
    const std::string adUnitId_;
    std::atomic<State> state_{State::Idle};
    std::atomic<std::uint32_t> version_{0};
};

}  // namespace yc
