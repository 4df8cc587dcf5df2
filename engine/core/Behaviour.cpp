/*
 * Keeps a behaviour's lifecycle calls paired: Awake runs at most once, and onEnableCalled_ records
 * whether an OnEnable still awaits its OnDisable. SetEnabled, Activate and Deactivate all go
 * through that flag, so switching the component and switching its object cannot double a call.
 * Delayed calls and coroutines are handed to the World, which keeps them by owner.
 */
#include "engine/core/Behaviour.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace yc {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    ChangeStamps::TouchActivation();
    // Before Awake, or while the object is inactive, only the flag changes; Activate reads it
    // later and calls OnEnable then.
    if (retired_ || !awoken_ || !gameObject().activeInHierarchy()) return;
    if (enabled_ && !onEnableCalled_) {
        // Set before the call, so an OnEnable that disables its own behaviour still gets the
        // matching OnDisable.
        onEnableCalled_ = true;
        OnEnable();
    } else if (!enabled_ && onEnableCalled_) {
        onEnableCalled_ = false;
        OnDisable();
    }
}

void Behaviour::Activate() {
    if (retired_) return;
    World& world = World::Get();
    // While the world is building, even Awake is put off: the behaviour is queued and nothing else
    // changes here.
    if (world.building()) {
        world.QueueAwake(*this);
        return;
    }
    if (!awoken_) {
        awoken_ = true;
        Awake();
        // Awake may have deactivated or destroyed the object.
        if (!gameObject().activeInHierarchy() || gameObject().destroyPending()) return;
    }
    if (enabled_ && !onEnableCalled_) {
        ChangeStamps::TouchActivation();
        onEnableCalled_ = true;
        OnEnable();
    }
}

void Behaviour::Deactivate() {
    // Outside the check below, so a disabled behaviour's routines stop too; SetEnabled(false)
    // alone leaves them running.
    World::Get().StopCoroutines(*this);
    if (onEnableCalled_) {
        ChangeStamps::TouchActivation();
        onEnableCalled_ = false;
        OnDisable();
    }
}

void Behaviour::Invoke(std::string_view method, float delaySeconds) { InvokeRepeating(method, delaySeconds, 0.0f); }

void Behaviour::InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
    const MessageEntry* entry = FindMessage(Messages(), method);
    if (!entry) {
        Debug::LogError("Trying to Invoke method: " + TypeName() + "." + std::string(method) + " couldn't be called.");
        return;
    }
    World::Get().Invoke(*this, *entry, delaySeconds, repeatSeconds);
}

void Behaviour::CancelInvoke() { World::Get().CancelInvoke(*this, {}); }
void Behaviour::CancelInvoke(std::string_view method) {
    // An empty name is what the overload above passes to cancel everything, so it is dropped here.
    if (!method.empty()) World::Get().CancelInvoke(*this, method);
}
bool Behaviour::IsInvoking(std::string_view method) const { return World::Get().IsInvoking(*this, method); }

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
    if (!gameObject().activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    return World::Get().StartCoroutine(*this, std::move(routine));
}

void Behaviour::StopCoroutine(CoroutineHandle handle) { World::Get().StopCoroutine(handle); }
void Behaviour::StopAllCoroutines() { World::Get().StopCoroutines(*this); }

std::string Behaviour::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // With a null buffer the result is allocated by malloc, hence the free below, which accepts
    // null after a failure.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    if (name.rfind("yc::", 0) == 0) name.erase(0, 4);
    return name;
}

}  // namespace yc
