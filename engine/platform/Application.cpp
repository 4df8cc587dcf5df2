#include "engine/platform/Application.h"

#include <SDL2/SDL.h>

#include "engine/core/Debug.h"

namespace yc {
namespace {
struct AppState {
    std::string dataPath = ".";
    bool quit = false;
    bool headless = true;
    std::string lastUrl;
};
AppState& State() {
    static AppState s;
    return s;
}
}  // namespace

const std::string& Application::persistentDataPath() { return State().dataPath; }
void Application::SetPersistentDataPath(const std::filesystem::path& folder) { State().dataPath = folder.string(); }
void Application::Quit() { State().quit = true; }
bool Application::quitRequested() { return State().quit; }
void Application::ClearQuitRequest() { State().quit = false; }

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
    State().lastUrl.assign(url);
    if (!AllowedScheme(url)) {
        Debug::LogWarning("not opening '" + std::string(url) + "': only web and store addresses are opened");
        return false;
    }
    if (State().headless) {
        Debug::Log("OpenURL " + std::string(url));
        return true;
    }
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
