/*
 * Answers start-up, load and show requests from one mutex-guarded state, with random draws against
 * the settings deciding each outcome. Start-ups and loads wait out their latency on the `AdWorker`
 * and then hand the result to the main thread; a show is decided in the call itself and drawn by
 * `PlacementAdScreen`. The expected order is `Initialize`, its answer, `Load`, its answer, `Show`,
 * and then `Load` again, because showing uses the ad up. Each request carries the generation it
 * was made in, which lets `Reset` silence answers still on their way.
 */
#include "engine/sdk/PlacementAds.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/sdk/AdWorker.h"
#include "engine/sdk/HouseAdLayer.h"
#include "engine/sdk/InterstitialCap.h"
#include "engine/sdk/MainThreadExecutor.h"
#include "engine/sdk/PlacementAdScreen.h"

namespace yc {
namespace {

// Shared by the main thread and the worker, so each access takes `mutex`. The mutex is not
// recursive: helpers and getters that lock it must not be called while it is held, and neither
// must listeners.
struct Network {
    std::mutex mutex;
    AdNetworkSettings settings;
    bool initialized = false;
    bool testMode = false;
    bool supported = true;
    int initializeCount = 0;
    // Bumped by Reset: answers of an older run are dropped when they arrive.
    std::uint64_t generation = 0;
    // Placement ids with an ad ready, each at most once; `SetLoaded` keeps it so.
    std::vector<std::string> loaded;
};

Network& TheNetwork() {
    static Network network;
    return network;
}

bool Current(std::uint64_t generation) {
    std::lock_guard lock(TheNetwork().mutex);
    return TheNetwork().generation == generation;
}

// Taken when a request is made and compared by `Current` when its answer is due. A load made in
// generation 3 and answered after a `Reset` finds 4 and is dropped.
std::uint64_t Generation() {
    std::lock_guard lock(TheNetwork().mutex);
    return TheNetwork().generation;
}

// Calls the listener on the main thread during the next update, if this run is still the
// network's and the listener still exists.
template <class L, class F>
void Answer(std::uint64_t generation, PlacementAds::ListenerRef<L> listener, F call) {
    // The listener is resolved inside the queued call, not here, so an object destroyed in between
    // is seen as gone. The call runs without the network's mutex, which lets a listener start the
    // next `Load` or `Show` from its own method.
    MainThreadExecutor::ExecuteInUpdate([generation, listener = std::move(listener), call = std::move(call)] {
        // An empty `std::function` has to be caught before it is called, since calling it throws.
        if (!Current(generation) || !listener) return;
        if (L* l = listener()) call(*l);
    });
}

// Digits only: "-5", "12a" and " 12" are refused. Empty text needs its own test because `all_of`
// is true for an empty range.
bool IsNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void SetLoaded(const std::string& placementId, bool loaded) {
    std::lock_guard lock(TheNetwork().mutex);
    auto& list = TheNetwork().loaded;
    const auto it = std::find(list.begin(), list.end(), placementId);
    if (loaded && it == list.end()) list.push_back(placementId);
    if (!loaded && it != list.end()) list.erase(it);
}

AdFormatSettings FormatOf(const std::string& placementId) {
    return PlacementAds::settings()[PlacementAds::IsRewardedPlacement(placementId) ? AdFormat::Rewarded
                                                                                   : AdFormat::Interstitial];
}

// Asks for `Existing` screens, as `Get` would build this network's canvas just to find it idle.
bool AnotherAdOnScreen() {
    const HouseAdLayer* first = HouseAdLayer::Existing();
    const PlacementAdScreen* own = PlacementAdScreen::Existing();
    return (first && !first->CanPresent()) || (own && own->showing());
}

}  // namespace

// Unknown, and a value outside the enum, fall through to the last return, so the result is never
// null. The switch has no default label, which lets a compiler warning point out an enumerator
// added later without a name. The two overloads below work the same way.
const char* PlacementErrorName(PlacementInitializationError error) {
    switch (error) {
        case PlacementInitializationError::InternalError:
            return "INTERNAL_ERROR";
        case PlacementInitializationError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case PlacementInitializationError::AdBlockerDetected:
            return "AD_BLOCKER_DETECTED";
        case PlacementInitializationError::Unknown:
            break;
    }
    return "UNKNOWN";
}

const char* PlacementErrorName(PlacementLoadError error) {
    switch (error) {
        case PlacementLoadError::InitializeFailed:
            return "INITIALIZE_FAILED";
        case PlacementLoadError::InternalError:
            return "INTERNAL_ERROR";
        case PlacementLoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case PlacementLoadError::NoFill:
            return "NO_FILL";
        case PlacementLoadError::Timeout:
            return "TIMEOUT";
        case PlacementLoadError::Unknown:
            break;
    }
    return "UNKNOWN";
}

const char* PlacementErrorName(PlacementShowError error) {
    switch (error) {
        case PlacementShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case PlacementShowError::NotReady:
            return "NOT_READY";
        case PlacementShowError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case PlacementShowError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case PlacementShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case PlacementShowError::Unknown:
            break;
    }
    return "UNKNOWN";
}

// True means only that the request was taken. An empty id returns false and the listener hears
// nothing; "abc" returns true and fails later through the listener with InvalidArgument.
bool PlacementAds::Initialize(const std::string& gameId, bool testMode,
                              ListenerRef<PlacementInitializationListener> listener) {
    if (gameId.empty()) return false;
    std::uint64_t generation = 0;
    float latency = 0, failInit = 0;
    {
        Network& n = TheNetwork();
        // Generation and settings are copied under one lock, so they belong to the same run, and
        // later `SetSettings` calls do not touch a start under way. The block ends before other
        // classes are called, so none of them runs with the lock held.
        std::lock_guard lock(n.mutex);
        ++n.initializeCount;
        n.testMode = testMode;
        generation = n.generation;
        latency = n.settings.initLatencySeconds;
        failInit = n.settings.failInit;
    }
    InterstitialCap::StartSession();
    AdWorker::Get().Post(latency, [generation, listener = std::move(listener), valid = IsNumber(gameId), failInit] {
        // A draw of 0.3 starts the network at a `failInit` of 0.25 and fails it at 0.5. An id that
        // is not a number fails without using up a draw.
        const bool started = valid && AdWorker::Get().Draw() >= failInit;
        // Does not go through `Answer`, which skips everything when the listener is gone: the
        // network counts as started even if nobody is left to hear it.
        MainThreadExecutor::ExecuteInUpdate([generation, listener, started, valid] {
            {
                // The lock is released before the listener is called, because a `Load` made from
                // `OnInitializationComplete` locks the same mutex and would deadlock. A failed
                // second start leaves an earlier success standing, as the flag is only ever raised
                // here.
                std::lock_guard lock(TheNetwork().mutex);
                if (TheNetwork().generation != generation) return;
                // Started from the moment its listener hears it, so the listener may load at once.
                TheNetwork().initialized = TheNetwork().initialized || started;
            }
            PlacementInitializationListener* l = listener ? listener() : nullptr;
            if (!l) return;
            if (started) return l->OnInitializationComplete();
            l->OnInitializationFailed(
                valid ? PlacementInitializationError::InternalError : PlacementInitializationError::InvalidArgument,
                valid ? "The network could not start; try again later."
                      : "The game id must be the network's number for this game.");
        });
    });
    return true;
}

// Stays false after `Initialize` returns true, until the answer has reached the main thread.
bool PlacementAds::isInitialized() {
    std::lock_guard lock(TheNetwork().mutex);
    return TheNetwork().initialized;
}

// Only reports the flag. `Initialize`, `Load` and `Show` do not consult it, so callers have to ask
// first.
bool PlacementAds::isSupported() {
    std::lock_guard lock(TheNetwork().mutex);
    return TheNetwork().supported;
}

bool PlacementAds::testMode() {
    std::lock_guard lock(TheNetwork().mutex);
    return TheNetwork().testMode;
}

int PlacementAds::initializeCount() {
    std::lock_guard lock(TheNetwork().mutex);
    return TheNetwork().initializeCount;
}

// Finds "reward" anywhere, whatever its case: "Android_Rewarded" and "MY_REWARD_2" are rewarded.
// Any other id counts as an interstitial, which gives it the interstitial settings and puts it
// under the frequency cap. Only A to Z are lowered, so the result does not depend on the locale.
bool PlacementAds::IsRewardedPlacement(std::string_view placementId) {
    std::string lower(placementId);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower.find("reward") != std::string::npos;
}

// Refusals take the same route through `Answer` as real results, so a listener has one way of
// hearing to handle. The start-up is checked before the id: an empty id on a network not yet
// started reports InitializeFailed.
void PlacementAds::Load(const std::string& placementId, ListenerRef<PlacementLoadListener> listener) {
    const std::uint64_t generation = Generation();
    // Capturing by reference is fine here because `fail` runs only before this method returns;
    // `Answer` gets its own copies of what it needs later.
    auto fail = [&](PlacementLoadError error, std::string message) {
        Answer(generation, listener, [placementId, error, message](PlacementLoadListener& l) {
            l.OnPlacementFailedToLoad(placementId, error, message);
        });
    };
    if (!isInitialized()) return fail(PlacementLoadError::InitializeFailed, "The network is not started.");
    if (placementId.empty()) return fail(PlacementLoadError::InvalidArgument, "No placement id.");
    // Copied at the request, so a load under way keeps its latency and fill rate when the settings
    // change.
    const AdFormatSettings format = FormatOf(placementId);
    AdWorker::Get().Post(
        format.latencySeconds, [generation, placementId, listener = std::move(listener), fill = format.fill] {
            // The interstitial frequency cap is shared with the first network; a capped load is a no-fill.
            const bool capped = !IsRewardedPlacement(placementId) && InterstitialCap::Capped();
            // With a fill rate of 0.6, a draw of 0.4 brings an ad and 0.7 does not. The cap is
            // looked at when the latency is over, so an interstitial shown while this load was
            // waiting counts too.
            const bool filled = !capped && AdWorker::Get().Draw() < fill;
            // The flag is set both ways: a no-fill also clears an ad that an earlier load left for
            // this placement.
            Answer(generation, listener, [placementId, filled, capped](PlacementLoadListener& l) {
                // The flag changes as the listener hears it, so the two never disagree.
                SetLoaded(placementId, filled);
                if (filled)
                    l.OnPlacementLoaded(placementId);
                else
                    l.OnPlacementFailedToLoad(placementId, PlacementLoadError::NoFill,
                                              capped ? InterstitialCap::kMessage : "No ad to show at the moment.");
            });
        });
}

// Never true for an empty id, since `Load` refuses it; `Show` therefore answers NotReady for one
// without a check of its own.
bool PlacementAds::isLoaded(const std::string& placementId) {
    std::lock_guard lock(TheNetwork().mutex);
    const auto& list = TheNetwork().loaded;
    return std::find(list.begin(), list.end(), placementId) != list.end();
}

// The first check that fails decides the error. A refusal because another ad is up leaves this
// placement loaded, so the same ad can be shown later without a new `Load`.
void PlacementAds::Show(const std::string& placementId, ListenerRef<PlacementShowListener> listener) {
    const std::uint64_t generation = Generation();
    auto fail = [&](PlacementShowError error, std::string message) {
        Answer(generation, listener, [placementId, error, message](PlacementShowListener& l) {
            l.OnShowFailure(placementId, error, message);
        });
    };
    if (!isInitialized()) return fail(PlacementShowError::NotInitialized, "The network is not started.");
    if (!isLoaded(placementId)) return fail(PlacementShowError::NotReady, "The placement has no ad loaded.");
    if (AnotherAdOnScreen()) return fail(PlacementShowError::AlreadyShowing, "Another ad is on screen.");
    const bool interstitial = !IsRewardedPlacement(placementId);
    if (interstitial && InterstitialCap::Capped()) {
        SetLoaded(placementId, false);  // loaded before another interstitial went up: it expires
        return fail(PlacementShowError::NotReady, InterstitialCap::kMessage);
    }
    const AdFormatSettings format = FormatOf(placementId);
    // Cleared before the draw below, so an ad that fails to play is used up as well and the
    // placement needs a new `Load`.
    SetLoaded(placementId, false);  // an ad is shown once
    // With `failShow` at 0.1, a draw of 0.05 fails and one of 0.1 plays.
    if (AdWorker::Get().Draw() < format.failShow)
        return fail(PlacementShowError::VideoPlayerError, "The ad could not be played.");
    // Recorded only once the ad is certain to go up, so a failed play does not count against the
    // cap.
    if (interstitial) InterstitialCap::RecordShown();
    // Queued before the screen goes up, which puts the start ahead of the completion however soon
    // the ad is closed.
    Answer(generation, listener, [placementId](PlacementShowListener& l) { l.OnShowStart(placementId); });
    // The callback keeps the generation of this show, so an ad that closes after a `Reset` tells
    // no listener.
    PlacementAdScreen::Get().Present(
        IsRewardedPlacement(placementId), format.lengthSeconds, [generation, placementId, listener](bool watchedToEnd) {
            Answer(generation, listener, [placementId, watchedToEnd](PlacementShowListener& l) {
                l.OnShowComplete(placementId, watchedToEnd ? PlacementShowCompletionState::Completed
                                                           : PlacementShowCompletionState::Skipped);
            });
        });
}

void PlacementAds::SetSettings(const AdNetworkSettings& settings) {
    std::lock_guard lock(TheNetwork().mutex);
    TheNetwork().settings = settings;
}

AdNetworkSettings PlacementAds::settings() {
    std::lock_guard lock(TheNetwork().mutex);
    return TheNetwork().settings;
}

// Sorts the items into one text per network: "rewarded.fill=1,second.interstitial.fill=0" becomes
// "rewarded.fill=1," and "interstitial.fill=0,". The search for the shared cap keys puts a comma
// in front of both the text and the key, so a key matches only at the start of an item and not
// inside a longer name.
Result<> PlacementAds::ParseSettings(std::string_view text, AdNetworkSettings& first, AdNetworkSettings& second) {
    std::string firstText, secondText;
    while (!text.empty()) {
        const auto comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        // The target is chosen while the item still has its prefix; stripping it first would send
        // every item to the first network.
        std::string& to = item.starts_with(kSettingsPrefix) ? secondText : firstText;
        if (item.starts_with(kSettingsPrefix)) item.remove_prefix(kSettingsPrefix.size());
        (to += item) += ',';
    }
    // One cap counts the interstitials of both networks, so only the first network's settings hold it.
    for (std::string_view shared : {"interstitial.cap=", "interstitial.grace="})
        if (("," + secondText).find("," + std::string(shared)) != std::string::npos)
            return Fail("second network: " + std::string(shared.substr(0, shared.size() - 1)) +
                        " is one cap for both networks; give it without the second. prefix");
    // Both texts are parsed into copies and stored only after both succeed, so an error in the
    // second network's items leaves the first network's settings untouched too.
    AdNetworkSettings nextFirst = first, nextSecond = second;
    if (Result<> parsed = AdNetworkSettings::Parse(firstText, nextFirst); !parsed) return parsed;
    if (Result<> parsed = AdNetworkSettings::Parse(secondText, nextSecond); !parsed)
        return Fail("second network: " + parsed.Error());
    first = nextFirst;
    second = nextSecond;
    return {};
}

void PlacementAds::SetSupported(bool supported) {
    std::lock_guard lock(TheNetwork().mutex);
    TheNetwork().supported = supported;
}

bool PlacementAds::adShowing() {
    const PlacementAdScreen* screen = PlacementAdScreen::Existing();
    return screen && screen->showing();
}

// False both when no screen was ever made and when the screen is idle. It never creates one.
bool PlacementAds::ClickCloseButton() {
    PlacementAdScreen* screen = PlacementAdScreen::Existing();
    return screen && screen->ClickClose();
}

// The generation goes up and is never set back with the other fields: a return to 0 would let
// answers from an earlier run match again. Work already posted still runs, but finds the number
// changed and does nothing. The fields are cleared one by one because the struct holds a mutex and
// cannot be assigned.
void PlacementAds::Reset() {
    Network& n = TheNetwork();
    std::lock_guard lock(n.mutex);
    ++n.generation;
    n.settings = AdNetworkSettings();
    n.initialized = false;
    n.testMode = false;
    n.supported = true;
    n.initializeCount = 0;
    n.loaded.clear();
}

}  // namespace yc
