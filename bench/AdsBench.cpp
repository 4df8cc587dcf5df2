// The cost of the ad layer in a frame: a play-scene frame with the ad manager idle and with a
// house banner on screen, against the same frame with the ad layer switched off, measured in
// alternating blocks of one run; and the memory gate's cost per call (one read of the system's
// memory file, with and without its analytics event).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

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
#include "game/match/SceneTable.h"
#include "game/scenes/AdsManagerObject.h"
#include "game/scenes/PlayScene.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TempDir.h"

namespace yc {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AdsBenchWorld {
public:
    AdsBenchWorld() {
        Application::SetPersistentDataPath(data_.path());
        Application::SetHeadless(true);
        (void)PlayerPrefs::Open(data_.path() / "settings.db");
        Network::SetOverride(true);
        EngineSystems::Install(true);
        World::Get().LoadSceneNow(std::string(SceneTable::Name(SceneId::Splash)), SceneTable::Index(SceneId::Splash),
                                  [this](Scene& s) { ads_ = &AdsManagerObject::Build(s); });
        for (int i = 0; i < 60 * 5; ++i) Frame();  // started, banners preloaded
        World::Get().LoadSceneNow(std::string(SceneTable::Name(SceneId::TimeAttack)),
                                  SceneTable::Index(SceneId::TimeAttack), [](Scene& s) { PlayScene::Build(s); });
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

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Blocks of frames alternate between the three states, so drift on a shared machine hits all of
// them alike; the medians of the per-round ratios are reported.
void BM_PlayFrameAdLayerAgainstNone(benchmark::State& state) {
    AdsBenchWorld world;
    std::vector<double> bare, idleRatio, bannerRatio;
    constexpr int kBlock = 200;
    for (auto _ : state) {
        world.AdLayerOn(false);
        const double b = world.FrameMicros(kBlock);
        world.AdLayerOn(true);
        world.ads().HideBanners();
        const double i = world.FrameMicros(kBlock);
        world.ads().ShowBanner(BannerType::SmallBannerType, AdPosition::Bottom);
        const double s = world.FrameMicros(kBlock);
        bare.push_back(b);
        idleRatio.push_back(i / b);
        bannerRatio.push_back(s / b);
    }
    state.counters["bare_us"] = Median(bare);
    state.counters["idle_over_bare"] = Median(idleRatio);
    state.counters["banner_over_bare"] = Median(bannerRatio);
    state.counters["banners_on_screen"] = HouseAdLayer::Existing() ? HouseAdLayer::Existing()->visibleBannerCount() : 0;
}
BENCHMARK(BM_PlayFrameAdLayerAgainstNone)->Iterations(101)->Unit(benchmark::kMillisecond);

// Heap allocations per frame once the layer is warm: idle, and with a banner on screen.
void BM_AllocationsPerFrame(benchmark::State& state) {
    AdsBenchWorld world;
    long idle = 0, banner = 0, frames = 0;
    for (auto _ : state) {
        world.ads().HideBanners();
        for (int i = 0; i < 10; ++i) world.Frame();
        long before = test::Allocations();
        for (int i = 0; i < 100; ++i) world.Frame();
        idle += test::Allocations() - before;
        world.ads().ShowBanner(BannerType::SmallBannerType, AdPosition::Bottom);
        for (int i = 0; i < 10; ++i) world.Frame();
        before = test::Allocations();
        for (int i = 0; i < 100; ++i) world.Frame();
        banner += test::Allocations() - before;
        frames += 100;
    }
    state.counters["allocs_per_idle_frame"] = static_cast<double>(idle) / static_cast<double>(frames);
    state.counters["allocs_per_banner_frame"] = static_cast<double>(banner) / static_cast<double>(frames);
}
BENCHMARK(BM_AllocationsPerFrame)->Iterations(5);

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
