#pragma once
// Brings the analytics service up shortly after launch: 3 s of real time after the first frame
// it asks the service to check what it needs on the device, and when all is there switches
// collection on, sets the sign-up-method user property and a 30-minute session time-out. A
// failed check writes one error line and leaves analytics as it is for the run.
//
// Threads: the check answers on the ad network's thread; the answer touches only the analytics
// service, the log and the flag, which is atomic for that reason.
#include <atomic>
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace yc {

class FirebaseInitializer : public Behaviour {
public:
    // The most recently created one.
    static Ref<FirebaseInitializer> Instance;

    static constexpr float kStartDelaySeconds = 3.0f;
    static constexpr int kSessionTimeoutMinutes = 30;

    bool IsFirebaseInitialized() const { return _isFirebaseInitialized->load(); }
    bool IsInitialized() const { return _isGameLoaderInitialized; }

    void Awake() override;
    void Start() override;

private:
    Coroutine StartUp();
    // Prepared at start-up as a fall-back that would mark the game loader ready after a wait of
    // game time; nothing starts it, so the flag stays false.
    Coroutine DelayedLocalAction(std::function<void()> action, float waitTime);
    void InitializeGameLoader(bool flag);

    // Shared with the check's answer, which may come after this component is gone.
    std::shared_ptr<std::atomic<bool>> _isFirebaseInitialized = std::make_shared<std::atomic<bool>>(false);
    bool _isGameLoaderInitialized = false;
    Coroutine _delayedCoroutine;  // prepared, never started
};

}  // namespace yc
