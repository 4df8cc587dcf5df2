#pragma once
// Start-up, the frame loop and shut-down of the game, for both players: the
// window and the headless runner. main() only parses the command line.
#include "app/CommandLine.h"

namespace yc {

class GameApp {
public:
    explicit GameApp(CommandLine options) : options_(std::move(options)) {}
    // Returns the process exit status.
    int Run();

private:
    bool StartUp(std::string& error);
    void ShutDown();
    int RunHeadless();
    int RunWindow();
    bool LoadStartScene(std::string& error);
    bool ConfigureAds(std::string& error);

    CommandLine options_;
};

}  // namespace yc
