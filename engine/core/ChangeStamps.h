#pragma once
// Counters that grow whenever something a cached result depends on changes, so a system can tell that
// nothing changed since it last looked without walking the scene. They only ever grow; compare them for
// equality. Main thread only, like the objects they watch.
#include <cstdint>

namespace yc {

class ChangeStamps {
public:
    // The pose or parent of a transform the UI layout has walked.
    static std::uint64_t layout() { return layout_; }
    // An object switched on or off, a behaviour enabled or disabled, a component or object added or removed.
    static std::uint64_t activation() { return activation_; }

    static void TouchLayout() { ++layout_; }
    static void TouchActivation() { ++activation_; }

private:
    inline static std::uint64_t layout_ = 0;
    inline static std::uint64_t activation_ = 0;
};

}  // namespace yc
