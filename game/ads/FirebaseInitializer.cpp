/*
 * Waits a little after the first frame, then has the analytics service check its dependencies and
 * configures it in the callback. Control runs from Start through the StartUp coroutine to that
 * callback, which hands its result to the component through the shared atomic flag.
 */
#include "game/ads/FirebaseInitializer.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/AnalyticsApp.h"

namespace yc {

Ref<FirebaseInitializer> FirebaseInitializer::Instance;

void FirebaseInitializer::Awake() { Instance = this; }

void FirebaseInitializer::Start() { StartCoroutine(StartUp()); }

Coroutine FirebaseInitializer::StartUp() {
    co_await WaitForSecondsRealtime(kStartDelaySeconds);  // an ad overlay holding time at 0 does not delay it
    _delayedCoroutine = DelayedLocalAction(
        [this] {
            _delayedCoroutine = Coroutine();
            _isGameLoaderInitialized = true;
        },
        3.0f);
    // The lambda holds its own copy of the shared pointer and no `this`, so the flag is still
    // there if the answer comes after the component is gone.
    AnalyticsApp::CheckAndFixDependenciesAsync([flag = _isFirebaseInitialized](DependencyStatus status) {
        if (status != DependencyStatus::Available) {
            flag->store(false);
            Debug::LogError(std::string("Could not resolve all ") + AnalyticsApp::kServiceName +
                            " dependencies: " + DependencyStatusName(status));
            return;
        }
        const AnalyticsApp& app = AnalyticsApp::DefaultInstance();
        (void)app;  // the service is configured through its default instance
        Analytics::SetAnalyticsCollectionEnabled(true);
        Analytics::SetUserProperty(AnalyticsApp::kUserPropertySignUpMethod, "Google");
        // 30 minutes times 60 gives 1800 seconds.
        Analytics::SetSessionTimeoutDuration(kSessionTimeoutMinutes * 60.0);
        // Stored last, so a caller that reads true knows the settings above have been made.
        flag->store(true);
    });
}

Coroutine FirebaseInitializer::DelayedLocalAction(std::function<void()> action, float waitTime) {
    co_await WaitForSeconds(waitTime);
    if (action) action();
    _delayedCoroutine = Coroutine();
}

void FirebaseInitializer::InitializeGameLoader(bool flag) {
    if (flag) _delayedCoroutine = Coroutine();
    _isGameLoaderInitialized = flag;
}

}  // namespace yc
