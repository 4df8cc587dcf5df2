/*
 * Brings up the ad manager in a headless first scene against two quick scripted networks, and lets
 * tests set and read what surrounds it. SetUp replaces process-wide state such as the data path,
 * the network override and the memory file, and TearDown resets it for the next test. Start or
 * Restart must run before anything that goes through ads(), since they set the manager.
 */
#include "tests/game/ads/AdsFixture.h"

#include <fstream>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/AnalyticsApp.h"
#include "engine/sdk/MobileAds.h"
#include "engine/sdk/PlacementAds.h"
#include "game/match/SceneTable.h"
#include "game/scenes/AdsManagerObject.h"
#include "tests/support/ResultChecks.h"

namespace yc::test {
namespace {

// Both networks get the same 0.1 s latencies. Only PlacementAds is reset here, so callers reset
// MobileAds first.
void QuickNetwork() {
    AdNetworkSettings s;
    for (auto& f : s.formats) f.latencySeconds = 0.1f;
    s.initLatencySeconds = 0.1f;
    MobileAds::SetSettings(s);
    PlacementAds::Reset();
    PlacementAds::SetSettings(s);
}

}  // namespace

void AdsFixture::SetUp() {
    EngineFixture::SetUp();
    dpi_ = Screen::dpi();
    MobileAds::Reset();
    QuickNetwork();
    Application::SetHeadless(true);
    Application::SetPersistentDataPath(dir.path());
    PlayerPrefs::Close();
    PlayerPrefs::DeleteAll();
    Network::SetOverride(true);
    Analytics::Reset();
    AudioListener::SetPause(false);
    Manager::memInfoFile = (dir.path() / "meminfo").string();
    Manager::memoryAvailable = 0;
    // Must follow the memInfoFile assignment, since the figure is written to whatever path that
    // holds.
    SetMemoryMb(2000);
    SystemInfo::SetSystemMemorySizeOverride(8000);
    AnalyticsApp::Reset();
}

void AdsFixture::TearDown() {
    World::Get().Reset();
    MobileAds::Reset();
    PlacementAds::Reset();
    AnalyticsApp::Reset();
    SystemInfo::SetSystemMemorySizeOverride(std::nullopt);
    Network::SetOverride(std::nullopt);
    Manager::memInfoFile = "/proc/meminfo";
    Application::SetPersistentDataPath({});
    PlayerPrefs::DeleteAll();
    Analytics::Reset();
    AudioListener::SetPause(false);
    Screen::SetDpi(dpi_);
    EngineFixture::TearDown();
}

AdsManager_AdmobMediation& AdsFixture::Start(const Configure& configure) {
    BuildScene(
        [&](Scene& s) {
            Manager& m = AdsManagerObject::Build(s);
            if (configure) configure(m);
            manager = &m;
        },
        std::string(SceneTable::Name(SceneId::Splash)), SceneTable::Index(SceneId::Splash));
    // The result is ignored, so a test whose network cannot start still gets its manager after 2
    // s, which is 120 frames.
    RunUntil([&] { return ads().initilizeStatus == Manager::InitilizeStatus::Initilized; }, 2.0f);
    return ads();
}

// Stored preferences and the memory file are left alone, so the new run sees what the last one
// saved. Network settings return to the quick ones, and the log is emptied so that counts cover
// this run only.
AdsManager_AdmobMediation& AdsFixture::Restart(const Configure& configure) {
    World::Get().Reset();
    MobileAds::Reset();
    QuickNetwork();
    ClearLog();
    return Start(configure);
}

void AdsFixture::Network(const char* settings) {
    AdNetworkSettings first = MobileAds::settings(), second = PlacementAds::settings();
    // Parsing is handed the settings in force, so a test can change one key on top of the quick
    // latencies.
    ASSERT_TRUE(test::Succeeded(PlacementAds::ParseSettings(settings, first, second))) << settings;
    MobileAds::SetSettings(first);
    PlacementAds::SetSettings(second);
}

void AdsFixture::SetMemoryKb(long kb) {
    std::ofstream out(Manager::memInfoFile, std::ios::trunc);
    out << "MemTotal:        8000000 kB\nMemFree:          100000 kB\nMemAvailable:   " << kb << " kB\n";
}

// The condition is tested before each step, so one that already holds costs no frame.
bool AdsFixture::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
        if (done()) return true;
        StepFrame();
    }
    return done();
}

int AdsFixture::MemoryEvents() const {
    int n = 0;
    for (const auto& line : Analytics::RecentLines()) n += line.find("\"MemoryInfo\"") != std::string::npos;
    return n;
}

std::string AdsFixture::LastMemoryLabel() const {
    const auto lines = Analytics::RecentLines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const auto at = it->find("\"lowMemory\":\"");
        if (at == std::string::npos) continue;
        // 13 is the length of the search text, so the label starts here and runs to the next
        // quote.
        const auto from = at + 13;
        return it->substr(from, it->find('"', from) - from);
    }
    return {};
}

bool AdsFixture::LoadingShown() {
    GameObject* bg = ads().LoadingAdBG();
    return bg && bg->activeSelf();
}

}  // namespace yc::test
