#pragma once
// The analytics stand-in's start-up side: the check of what the service needs on the device, and
// the default app instance it is configured through. The check answers on the ad network's
// thread after a short latency, as the real service's task completes on a thread of its own;
// it answers Available unless a test chose another status.
#include <functional>
#include <string>

namespace yc {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther
};
const char* DependencyStatusName(DependencyStatus status);  // "Available", "UnavailableOther", ...

class AnalyticsApp {
public:
    static constexpr const char* kServiceName = "Firebase";
    static constexpr const char* kDefaultName = "[DEFAULT]";
    static constexpr float kCheckLatencySeconds = 0.1f;
    // The standard user property that says how the player signed up.
    static constexpr const char* kUserPropertySignUpMethod = "sign_up_method";

    // Runs `completion` on the network's thread with the outcome of the check. Any thread.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completion);
    static const AnalyticsApp& DefaultInstance();
    const std::string& name() const { return name_; }

    // Tests: the status the next checks answer; Reset makes it Available again.
    static void SetDependencyStatus(DependencyStatus status);
    static int checkCount();
    static void Reset();

private:
    std::string name_ = kDefaultName;
};

}  // namespace yc
