/*
 * Holds the parts of the shared ad object that need no inlining: state names, the unit's form
 * check and registration with MobileAds.
 */
#include "engine/sdk/AdObject.h"

#include "engine/sdk/MobileAds.h"

namespace yc {

const char* AdObject::StateName(State state) {
    switch (state) {
        case State::Idle:
            return "idle";
        case State::Loading:
            return "loading";
        case State::Loaded:
            return "loaded";
        case State::FailedToLoad:
            return "failed to load";
        case State::Showing:
            return "showing";
        case State::Closed:
            return "closed";
        case State::FailedToShow:
            return "failed to show";
        case State::Destroyed:
            return "destroyed";
    }
    return "?";
}

// Checks the form only: "ca-app-pub-1/2" passes, because digits and lengths are not looked at.
bool AdObject::IsWellFormedUnit(const std::string& adUnitId) {
    return adUnitId.starts_with("ca-app-pub-") && adUnitId.find('/') != std::string::npos &&
           adUnitId.find(' ') == std::string::npos;
}

// shared_from_this throws unless a shared_ptr already owns the object, so this cannot be called
// from a constructor.
void AdObject::Register() { MobileAds::Register(shared_from_this()); }

}  // namespace yc
