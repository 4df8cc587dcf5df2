/*
 * Answers the start-up dependency check from two process-wide atomics, the status to report and a
 * count of the checks asked for. A check counts itself and reads the status on the caller's
 * thread, then posts the completion to the ad worker, so the caller goes on before the answer
 * arrives. Because both values are atomic, tests can set or read them while checks are pending.
 */
#include "engine/sdk/AnalyticsApp.h"

#include <atomic>

#include "engine/sdk/AdWorker.h"

namespace yc {
namespace {

std::atomic<DependencyStatus> gStatus{DependencyStatus::Available};
std::atomic<int> gChecks{0};

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

void AnalyticsApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completion) {
    gChecks.fetch_add(1);
    // Read now and captured by value: a status set during the latency changes later checks, not
    // this one.
    const DependencyStatus status = gStatus.load();
    AdWorker::Get().Post(kCheckLatencySeconds, [completion = std::move(completion), status] {
        // An empty completion is allowed; the check still counts.
        if (completion) completion(status);
    });
}

const AnalyticsApp& AnalyticsApp::DefaultInstance() {
    static const AnalyticsApp app;
    return app;
}

void AnalyticsApp::SetDependencyStatus(DependencyStatus status) { gStatus.store(status); }

int AnalyticsApp::checkCount() { return gChecks.load(); }

void AnalyticsApp::Reset() {
    gStatus.store(DependencyStatus::Available);
    gChecks.store(0);
}

}  // namespace yc
