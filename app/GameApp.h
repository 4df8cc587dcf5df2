#pragma once
// Start-up, the frame loop and shut-down of the game, for both players: the
// window and the headless runner. main() only parses the command line.
#include "app/CommandLine.h"
#include "engine/core/Result.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/player/InputScript.h"

namespace yc {

class GameApp {
public:
    explicit GameApp(CommandLine options) : options_(std::move(options)) {}
    // Returns the process exit status.
    int Run();

private:
    Result<> StartUp();
    void ShutDown();
    int RunHeadless();
    int RunWindow();
    Result<> LoadStartScene();
    Result<> ConfigureAds();
    void SeedRandom();
    static void AddFirstSceneAdObjects();
    // Reads --input and checks --record can be written, before anything else starts; returns the exit
    // status to end with, or 0 to go on.
    int PrepareInputAndRecording();
    int WriteRecording(const InputScript& events, std::string_view header);

    CommandLine options_;
    InputScript script_;
    DataFolderLock folderLock_;
};

}  // namespace yc
