#pragma once
// A component with a lifecycle: the world calls these methods in the frame order
// of the frame loop (input, fixed steps, Update, delayed calls and coroutines,
// animators, LateUpdate, render and OnGUI, end of frame).
#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Messages.h"

namespace yc {

class Collider;

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && onEnableCalled_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class that does not override one of these four reaches the base version once, which notes
    // that, and the world stops calling it there: most behaviours have one or two of them, and the
    // frame walks every behaviour four times. An override must not call the base version.
    virtual void FixedUpdate() { absent_ |= kNoFixedUpdate; }
    virtual void Update() { absent_ |= kNoUpdate; }
    virtual void LateUpdate() { absent_ |= kNoLateUpdate; }
    virtual void OnGUI() { absent_ |= kNoOnGUI; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // The methods of this class that may be called by name.
    virtual std::span<const MessageEntry> Messages() const { return {}; }

    // Calls the named method after delaySeconds of game time; an unknown name logs an error.
    void Invoke(std::string_view method, float delaySeconds);
    void InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    // The class name, for messages that name it.
    std::string TypeName() const;

private:
    friend class World;
    friend class GameObject;
    void Activate();
    void Deactivate();
    enum : unsigned char { kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4, kNoOnGUI = 8 };
    bool Has(unsigned char method) const { return (absent_ & method) == 0; }

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool awakeQueued_ = false;
    // Its object is being destroyed and it has had its goodbye calls: nothing may wake it again,
    // or it would register with a system (physics, drawing) that no OnDisable will ever undo.
    bool retired_ = false;
    unsigned char absent_ = 0;  // the per-frame methods found not overridden
    std::size_t worldIndex_ = 0;
};

}  // namespace yc
