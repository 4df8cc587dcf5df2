#pragma once
// The vocabulary of the second ad network stand-in (PlacementAds): its errors, the way a shown
// ad ended, and the three listeners the game implements. Every listener method is called on the
// main thread, during a frame's update.
#include <string>

namespace yc {

enum class PlacementInitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class PlacementLoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class PlacementShowError { NotInitialized, NotReady, VideoPlayerError, InvalidArgument, AlreadyShowing, Unknown };
// How a shown ad ended: watched to its end, closed before, or the network cannot tell.
enum class PlacementShowCompletionState { Skipped, Completed, Unknown };

// The network's own names, e.g. "NO_FILL", for log lines.
const char* PlacementErrorName(PlacementInitializationError error);
const char* PlacementErrorName(PlacementLoadError error);
const char* PlacementErrorName(PlacementShowError error);

class PlacementInitializationListener {
public:
    virtual ~PlacementInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(PlacementInitializationError error, const std::string& message) = 0;
};

class PlacementLoadListener {
public:
    virtual ~PlacementLoadListener() = default;
    virtual void OnPlacementLoaded(const std::string& placementId) = 0;
    virtual void OnPlacementFailedToLoad(const std::string& placementId, PlacementLoadError error,
                                         const std::string& message) = 0;
};

class PlacementShowListener {
public:
    virtual ~PlacementShowListener() = default;
    virtual void OnShowFailure(const std::string& placementId, PlacementShowError error,
                               const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowClick(const std::string& placementId) = 0;
    virtual void OnShowComplete(const std::string& placementId, PlacementShowCompletionState state) = 0;
};

}  // namespace yc
