#pragma once
// The app as a whole: its data folder, quitting, opening addresses.
#include <filesystem>
#include <string>
#include <string_view>

namespace yc {

enum class RuntimePlatform { LinuxPlayer, Android };

class Application {
public:
    // The folder that holds the save file, the settings store and the log.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& folder);

    // Ends the frame loop after the current frame; OnApplicationQuit then runs. Safe in a signal handler.
    static void Quit();
    static bool quitRequested();
    static void ClearQuitRequest();

    static RuntimePlatform platform() { return RuntimePlatform::LinuxPlayer; }
    static const std::string& identifier();
    static const std::string& version();
    // Opens an address with the desktop's handler. The address is passed as data,
    // never through a shell; only http, https and market links are opened.
    static bool OpenURL(std::string_view url);
    static const std::string& lastOpenedURL();
    static bool isHeadless();
    static void SetHeadless(bool headless);
};

}  // namespace yc
