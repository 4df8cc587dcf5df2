/*
 * Decides whether an interstitial may be served from two times, the start of the session and the
 * last one shown. Both sit in one record behind a mutex and are read off the AdWorker's clock;
 * while a time is unset, its limit does not apply.
 */
#include "engine/sdk/InterstitialCap.h"

#include <mutex>
#include <optional>

#include "engine/sdk/AdWorker.h"
#include "engine/sdk/MobileAds.h"

namespace yc {
namespace {

struct CapRecord {
    std::mutex mutex;
    std::optional<double> sessionStart;
    std::optional<double> lastShown;
};

CapRecord& TheRecord() {
    static CapRecord record;
    return record;
}

}  // namespace

void InterstitialCap::StartSession() {
    const double now = AdWorker::Get().Now();
    std::lock_guard lock(TheRecord().mutex);
    // A repeated start keeps the first time, so initializing again does not renew the grace
    // period.
    if (!TheRecord().sessionStart) TheRecord().sessionStart = now;
}

bool InterstitialCap::Capped() {
    const AdNetworkSettings settings = MobileAds::settings();
    if (settings.interstitialCapSeconds <= 0 && settings.interstitialGraceSeconds <= 0) return false;
    const double now = AdWorker::Get().Now();
    CapRecord& r = TheRecord();
    std::lock_guard lock(r.mutex);
    // With a start at 100 and a grace of 30, 129.9 is refused and 130 passes on to the cap.
    if (settings.interstitialGraceSeconds > 0 && r.sessionStart &&
        now < *r.sessionStart + settings.interstitialGraceSeconds)
        return true;
    return settings.interstitialCapSeconds > 0 && r.lastShown && now < *r.lastShown + settings.interstitialCapSeconds;
}

void InterstitialCap::RecordShown() {
    const double now = AdWorker::Get().Now();
    std::lock_guard lock(TheRecord().mutex);
    TheRecord().lastShown = now;
}

void InterstitialCap::Reset() {
    std::lock_guard lock(TheRecord().mutex);
    TheRecord().sessionStart.reset();
    TheRecord().lastShown.reset();
}

}  // namespace yc
