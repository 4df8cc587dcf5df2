#include "app/GameApp.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/ErrorLine.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/Screen.h"
#include "engine/player/EngineSystems.h"
#include "engine/player/FrameLoop.h"
#include "engine/player/InputScript.h"
#include "engine/player/WindowPlacement.h"
#include "engine/player/WindowPlayer.h"
#include "engine/sdk/MobileAds.h"
#include "engine/sdk/PlacementAds.h"
#include "game/ads/TestingAdmobMediation.h"
#include "game/assets/Meshes.h"
#include "game/data/GameManager.h"
#include "game/data/StoredValues.h"
#include "game/match/GameController.h"
#include "game/match/SceneTable.h"
#include "game/scenes/AdsManagerObject.h"
#include "game/scenes/GameScenes.h"

namespace yc {

static constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

int GameApp::Run() {
    Debug::SetEchoAll(options_.verbose);
    if (const int status = PrepareInputAndRecording(); status != 0) return status;
    if (const Result<> started = StartUp(); !started) {
        ErrorLine::Print(started.Error());
        ShutDown();
        return 1;
    }
    const int status = options_.headless ? RunHeadless() : RunWindow();
    if (const int signal = QuitSignals::received()) {
        const char* name = sigabbrev_np(signal);
        Debug::Log(std::string("quitting on SIG") + (name ? name : "?"));
    }
    ShutDown();
    return status;
}

int GameApp::PrepareInputAndRecording() {
    if (options_.inputFile) {
        if (const Result<> loaded = script_.Load(*options_.inputFile); !loaded) {
            ErrorLine::Print(loaded.Error());
            return 2;
        }
        // Positions are fractions of the window, and the UI is laid out by the window's shape: a script
        // hits its buttons only at the size it was recorded at.
        if (script_.size() && !options_.sizeGiven) {
            options_.width = script_.size()->width;
            options_.height = script_.size()->height;
        }
    }
    // Better refuse now than play a whole match and lose its recording.
    if (Result<> writable = options_.recordFile ? FileSystem::CanCreate(*options_.recordFile) : Result<>(); !writable) {
        ErrorLine::Print("cannot record: " + writable.Error());
        return 1;
    }
    return 0;
}

int GameApp::WriteRecording(const InputScript& events, std::string_view header) {
    InputScript recording = events;
    recording.SetSize({.width = Screen::width(), .height = Screen::height()});
    const Result<> saved = recording.Save(*options_.recordFile, header);
    if (saved) return 0;
    ErrorLine::Print(saved.Error());
    return 1;
}

Result<> GameApp::StartUp() {
    const auto folder = DataFolder::Resolve(options_.dataDir);
    if (Result<> ensured = DataFolder::Ensure(folder); !ensured) return ensured;
    if (Result<> locked = folderLock_.Acquire(folder); !locked) return locked;
    // Only this copy uses the folder now, so a temporary file of a process that is gone is left over.
    FileSystem::RemoveStaleTemporaries(folder);
    Application::SetPersistentDataPath(folder);
    Application::SetHeadless(options_.headless);
    if (options_.headless) Meshes::LeaveSceneryEmpty();  // nothing will draw it
    if (const Result<> log = Debug::OpenLogFile(folder); !log) Debug::LogWarning(log.Error());
    const Result<std::string> store = PlayerPrefs::Open(folder / "settings.db");
    if (!store) {
        Debug::LogWarning(store.Error());
    } else if (!store->empty()) {
        Debug::LogWarning(*store);
    }
    StoredValues::ReplaceOutOfRange();
    SeedRandom();
    Network::SetOverride(options_.network);
    if (Result<> ads = ConfigureAds(); !ads) return ads;
    Screen::SetSize(options_.width, options_.height);
    EngineSystems::Install(options_.headless);
    RegisterGameScenes();
    if (options_.level)
        GameManager::Instance().Selected_Level = *options_.level;
    else if (GameManager::Instance().Selected_Level == 0)
        GameManager::Instance().Selected_Level = 1;
    return LoadStartScene();
}

void GameApp::SeedRandom() {
    const auto clock = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const bool fromClock = options_.SeedFromClock();
    options_.seed = options_.SeedFor(clock);
    // A place worth seeing again can be had again: the log says how.
    if (fromClock) Debug::Log("random seed " + std::to_string(options_.seed) + " (--seed repeats this run)");
    Random::InitState(options_.seed);
}

// The ad network stand-in takes --ads, else $YEWCREST_ADS; bad settings stop the start with one line.
Result<> GameApp::ConfigureAds() {
    const char* env = std::getenv("YEWCREST_ADS");
    const std::optional<std::string> text = options_.ads ? options_.ads
                                            : env        ? std::optional<std::string>(env)
                                                         : std::nullopt;
    // Runs on a fixed frame (headless, scripted or screenshot windows) repeat exactly only if the
    // ad network's latencies run on the game's clock too.
    const bool fixedFrames = options_.FixedFrames();
    AdNetworkSettings settings, second;
    settings.seed = options_.seed;
    // A window played by hand meets the interstitial frequency cap a real network's console sets;
    // the runs that check ads from the command line have none unless the settings ask for it.
    if (!fixedFrames) {
        settings.interstitialCapSeconds = AdNetworkSettings::kPlayedByHandCapSeconds;
        settings.interstitialGraceSeconds = AdNetworkSettings::kPlayedByHandGraceSeconds;
    }
    if (text) {
        if (Result<> parsed = PlacementAds::ParseSettings(*text, settings, second); !parsed)
            return Fail((options_.ads ? "--ads: " : "$YEWCREST_ADS: ") + parsed.Error());
    }
    MobileAds::SetSettings(settings);
    PlacementAds::SetSettings(second);
    MobileAds::SetClock(fixedFrames ? AdClock::Frames : AdClock::Wall);
    TestingAdmobMediation::openOnStart = options_.adTestPanel;
    return {};
}

Result<> GameApp::LoadStartScene() {
    int index = 0;
    if (options_.scene) {
        const std::string& s = *options_.scene;
        const bool numeric = !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
        int number = -1;
        if (numeric) std::from_chars(s.data(), s.data() + s.size(), number);
        if (numeric && number >= 0 && SceneManager::HasScene(number)) {
            index = number;
        } else if (!numeric && SceneManager::HasScene(std::string_view(s))) {
            if (s != SceneTable::Name(SceneId::Splash)) AddFirstSceneAdObjects();
            SceneManager::LoadScene(std::string_view(s));
            World::Get().EndFrame();
            return {};
        } else {
            return Fail("no scene '" + s + "' in this build (0 to " +
                        std::to_string(SceneManager::sceneCountInBuildSettings() - 1) + ", or a scene name)");
        }
    }
    if (index != 0) AddFirstSceneAdObjects();
    SceneManager::LoadScene(index);
    World::Get().EndFrame();  // performs the load, so the scene wakes before the first frame
    return {};
}

// A run started past the splash has the splash's ad objects all the same, as every run of the
// game does, so what it shows of the adverts is what a player would see.
void GameApp::AddFirstSceneAdObjects() {
    World::Get().BeginBuild();
    AdsManagerObject::Build(World::Get().persistentScene());
    World::Get().EndBuild();
}

int GameApp::RunHeadless() {
    InputScript& script = script_;
    FrameLoop loop;
    for (std::int64_t frame = 1;; ++frame) {
        loop.Step(kHeadlessFrameSeconds, [&] { script.FeedFrame(frame); }, {});
        if (Application::quitRequested()) break;
        if (options_.frames && frame >= *options_.frames) break;
    }
    if (!options_.recordFile) return 0;
    return WriteRecording(script, "# input replayed from " + (options_.inputFile ? *options_.inputFile : "no script"));
}

int GameApp::RunWindow() {
    WindowPlayerSettings settings;
    // The window opens as the player left it, unless the size is asked for: by --size, or by the script
    // played, whose buttons are hit only at the size it was recorded at.
    const bool sizeGiven = options_.sizeGiven || (options_.inputFile && script_.size());
    const WindowPlacement start =
        WindowPlacement::AtStart({.width = options_.width, .height = options_.height}, sizeGiven, options_.fullscreen);
    settings.width = start.width;
    settings.height = start.height;
    settings.fullscreen = start.fullscreen;
    settings.rememberPlacement = true;
    settings.inPlay = [] { return GameController::data.Get() != nullptr; };
    if (options_.inputFile) settings.script = script_;
    settings.recordFile = options_.recordFile;
    settings.screenshotFile = options_.screenshotFile;
    if (options_.screenshotFrame) settings.screenshotFrame = *options_.screenshotFrame;
    settings.frames = options_.frames;
    return WindowPlayer(std::move(settings)).Run();
}

void GameApp::ShutDown() {
    World::Get().SendApplicationQuit();
    World::Get().Reset();
    EngineSystems::Uninstall();
    PlayerPrefs::Close();
    Debug::CloseLogFile();
    // Last, so no second copy can start while this one still writes.
    folderLock_.Release();
}

}  // namespace yc
