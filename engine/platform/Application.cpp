/*
 * Holds the process-wide settings behind the static accessors and hands web addresses to the
 * desktop. Everything except the quit flag sits in one unsynchronized struct, so the setters and
 * OpenURL must not run at the same time on different threads. The string getters return references
 * into that struct, so a later set changes what an earlier caller still holds.
 */
#include "engine/platform/Application.h"

#include <SDL2/SDL.h>

#include <atomic>

#include "engine/core/Debug.h"

namespace yc {
namespace {
struct AppState {
    std::string dataPath = ".";
    // Until SetHeadless(false) is called, OpenURL only logs an allowed address and reports
    // success.
    bool headless = true;
    std::string lastUrl;
};
AppState& State() {
    static AppState s;
    return s;
}
// Apart from the rest, and lock-free: a signal handler sets it.
std::atomic<bool> quit{false};
// An atomic built on a lock could deadlock if the signal interrupted the thread holding it.
static_assert(std::atomic<bool>::is_always_lock_free);
}  // namespace

const std::string& Application::persistentDataPath() { return State().dataPath; }
void Application::SetPersistentDataPath(const std::filesystem::path& folder) { State().dataPath = folder.string(); }
// Relaxed order is enough because the flag publishes no other data.
void Application::Quit() { quit.store(true, std::memory_order_relaxed); }
bool Application::quitRequested() { return quit.load(std::memory_order_relaxed); }
void Application::ClearQuitRequest() { quit.store(false, std::memory_order_relaxed); }

const std::string& Application::identifier() {
    static const std::string id = "com.yewcrest.archery";
    return id;
}

const std::string& Application::version() {
    // The project's one version number, given by the build (CMakeLists.txt).
    static const std::string v = YC_VERSION;
    return v;
}

static bool AllowedScheme(std::string_view url) {
    return url.starts_with("https://") || url.starts_with("http://") || url.starts_with("market://");
}

bool Application::OpenURL(std::string_view url) {
    // Recorded before the scheme check, so lastOpenedURL also returns refused addresses.
    State().lastUrl.assign(url);
    if (!AllowedScheme(url)) {
        Debug::LogWarning("not opening '" + std::string(url) + "': only web and store addresses are opened");
        return false;
    }
    if (State().headless) {
        Debug::Log("OpenURL " + std::string(url));
        return true;
    }
    // A string_view need not end in a null, which SDL's C string needs.
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) != 0) {
        Debug::LogWarning(std::string("could not open ") + address + ": " + SDL_GetError());
        return false;
    }
    return true;
}

const std::string& Application::lastOpenedURL() { return State().lastUrl; }
bool Application::isHeadless() { return State().headless; }
void Application::SetHeadless(bool headless) { State().headless = headless; }

}  // namespace yc
