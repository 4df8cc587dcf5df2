/*
 * Formats render warnings for stderr; the repeat filter is a mutex-guarded set shared by all
 * threads.
 */
#include "engine/render/RenderLog.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace yc {

void RenderLog::Warning(std::string_view message) {
    std::fprintf(stderr, "render: %.*s\n", static_cast<int>(message.size()), message.data());
}

void RenderLog::WarningOnce(std::string_view message) {
    static std::mutex mutex;
    // std::less<> lets find take the string_view without building a std::string.
    static std::set<std::string, std::less<>> seen;
    {
        std::lock_guard lock(mutex);
        if (seen.find(message) != seen.end()) return;
        seen.emplace(message);
    }
    Warning(message);
}

}  // namespace yc
