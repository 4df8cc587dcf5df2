// The cost of the ad layer in a frame: a play-scene frame with the ad manager idle and with a
// house banner on screen, against the same frame with the ad layer switched off, measured in
// alternating blocks of one run; and the memory gate's cost per call (one read of the system's
// memory file, with and without its analytics event).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/player/EngineSystems.h"
#include "engine/player/FrameLoop.h"
#include "engine/sdk/HouseAdLayer.h"
#include "engine/sdk/MobileAds.h"
#include "game/ads/AdsManager_AdmobMediation.h"
#include "game/scenes/AdsManagerObject.h"
#include "game/scenes/PlayScene.h"
#include "tests/support/TempDir.h"

namespace yc {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AdsBenchWorld {
public:
    AdsBenchWorld() {
        Application::SetPersistentDataPath(data_.path());
        Application::SetHeadless(true);
        std::string error;
        PlayerPrefs::Open(data_.path() / "settings.db", &error);
        Network::SetOverride(true);
        EngineSystems::Install(true);
        World::Get().LoadSceneNow("Splash", 0, [this](Scene& s) { ads_ = &AdsManagerObject::Build(s); });
        for (int i = 0; i < 60 * 5; ++i) Frame();  // started, banners preloaded
        World::Get().LoadSceneNow("Time_Attack_Mode", 3, [](Scene& s) { PlayScene::Build(s); });
        for (int i = 0; i < 30; ++i) Frame();
    }
    ~AdsBenchWorld() {
        World::Get().Reset();
        EngineSystems::Uninstall();
        PlayerPrefs::Close();
        Network::SetOverride(std::nullopt);
        Application::SetHeadless(false);
    }
    void Frame() { loop_.Step(kFrame, {}, {}); }
    AdsManager_AdmobMediation& ads() { return *ads_.Get(); }
    // The manager and the house-ad layer off: the frame without an ad layer.
    void AdLayerOn(bool on) {
        ads().gameObject().SetActive(on);
        if (HouseAdLayer* layer = HouseAdLayer::Existing()) layer->gameObject().SetActive(on);
    }
    double FrameMicros(int frames) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) Frame();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / frames;
    }

private:
    test::TempDir data_{"adsbench"};
    FrameLoop loop_;
    Ref<AdsManager_AdmobMediation> ads_;
};

void BM_PlayFrameAdLayerAgainstNone(benchmark::State& state) {
    AdsBenchWorld world;
    double bare = 0, idle = 0, banner = 0;
    constexpr int kBlock = 200;
    for (auto _ : state) {
        world.AdLayerOn(false);
        bare += world.FrameMicros(kBlock);
        world.AdLayerOn(true);
        world.ads().HideBanners();
        idle += world.FrameMicros(kBlock);
        world.ads().ShowBanner(BannerType::SmallBannerType, AdPosition::Bottom);
        banner += world.FrameMicros(kBlock);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_us"] = bare / n;
    state.counters["idle_us"] = idle / n;
    state.counters["banner_us"] = banner / n;
    state.counters["idle_over_bare"] = idle / bare;
    state.counters["banner_over_bare"] = banner / bare;
    state.counters["banners_on_screen"] = HouseAdLayer::Existing() ? HouseAdLayer::Existing()->visibleBannerCount() : 0;
}
BENCHMARK(BM_PlayFrameAdLayerAgainstNone)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_MemoryFileRead(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(AdsManager_AdmobMediation::LoadMemoryInfo());
}
BENCHMARK(BM_MemoryFileRead);

void BM_MemoryGateWithEvent(benchmark::State& state) {
    AdsBenchWorld world;
    world.ads().isMemoryThreshold = true;
    world.ads().isLowMemoryAnalytics = true;
    for (auto _ : state) benchmark::DoNotOptimize(world.ads().IsLowMemory(300));
}
BENCHMARK(BM_MemoryGateWithEvent);

}  // namespace
}  // namespace yc

BENCHMARK_MAIN();
