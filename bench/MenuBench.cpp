// From the menu to the first frame of a level: the click on a level button, the background load behind
// the loading screen and the switch, in frames and milliseconds, as a ratio to a bare scene switch (from
// the menu to an empty scene) measured in the same run. The longest single frame of the load says whether
// the menu kept drawing while it ran. A counting operator new gives the heap allocations per frame of
// the menu and of the open shop in steady state, which are meant to be zero.
//
// YC_ALLOC_TRACE=1 prints where the allocations of each steady stretch come from.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/MenuFixture.h"

namespace {

using namespace yc;
using Clock = std::chrono::steady_clock;

constexpr int kBareScene = 99;
constexpr int kMaxLoadFrames = 120;

struct Load {
    int frames = 0;  // from the click's release to the first frame of the new scene, both included
    double ms = 0;   // the same span of wall time
    double longestFrameMs = 0;
};

class MenuBot : public test::MenuFixture {
public:
    void TestBody() override {}
    void Begin() {
        SetUp();
        Debug::SetListener({});  // the fixture keeps every log line for tests; the bot needs none
        SceneManager::RegisterScene(kBareScene, "Bare", [](Scene& s) { s.CreateGameObject("Nothing"); });
    }
    void End() { TearDown(); }

    void OpenLevelPanel() {
        Open(1);
        Click("Canvas/MainMenu/Story_Mode_Btn");
    }

    // Steps frames from the one that starts it until the first frame of scene `target` has run.
    Load Until(int target, const std::function<void()>& start) {
        Load load;
        const auto begin = Clock::now();
        bool arrived = false;
        for (int i = 0; i < kMaxLoadFrames && !arrived; ++i) {
            arrived = SceneManager::GetActiveScene().buildIndex() == target;  // this frame is its first
            const auto t0 = Clock::now();
            StepFrame(i == 0 ? start : std::function<void()>{});
            load.longestFrameMs = std::max(load.longestFrameMs, Ms(Clock::now() - t0));
            ++load.frames;
        }
        load.ms = Ms(Clock::now() - begin);
        return load;
    }

    Load MenuToLevel() {
        OpenLevelPanel();
        const Vector2 at = At("Canvas/Panel_Levels/Level1")->GetComponent<RectTransform>()->GetScreenRect().center();
        StepFrame([&] { Input::FeedPointer(PointerEvent::Down, at); });
        return Until(4, [&] { Input::FeedPointer(PointerEvent::Up, at); });
    }

    Load BareSwitch() {
        OpenLevelPanel();
        return Until(kBareScene, [] { SceneManager::LoadScene(kBareScene); });
    }

    // Allocations per frame over a stretch of frames, after the scene has settled.
    double SteadyAllocationsPerFrame(int frames, const char* stretch) {
        StepFrames(120);  // the first frames start the music, lay out text and fill caches
        // The frame thread's own: the speech and music workers allocate as they like, in real time, so a
        // faster frame only moves their work into the stretch.
        const long before = test::ThisThreadAllocations();
        const bool tracing = std::getenv("YC_ALLOC_TRACE") != nullptr;
        if (tracing) test::TraceAllocations(1000);
        StepFrames(frames);
        if (tracing) test::PrintAllocationTraces(stretch);
        return static_cast<double>(test::ThisThreadAllocations() - before) / frames;
    }
    double SteadyMenu() {
        Open(1);
        return SteadyAllocationsPerFrame(600, "the menu");
    }
    double SteadyShop() {
        Click("Canvas/MainMenu/Shop_Btn");
        return SteadyAllocationsPerFrame(600, "the open shop");
    }

    static double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
};

std::unique_ptr<MenuBot> gBot;

MenuBot& Bot() {
    if (!gBot) {
        gBot = std::make_unique<MenuBot>();
        gBot->Begin();
    }
    return *gBot;
}

void BM_MenuToLevelVsBareSwitch(benchmark::State& state) {
    MenuBot& bot = Bot();
    bot.MenuToLevel();  // the first load makes the shared meshes; later ones reuse them
    Load level, bare;
    for (auto _ : state) {
        const Load l = bot.MenuToLevel();
        const Load b = bot.BareSwitch();
        level.ms += l.ms;
        level.frames += l.frames;
        level.longestFrameMs = std::max(level.longestFrameMs, l.longestFrameMs);
        bare.ms += b.ms;
        bare.frames += b.frames;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["level_load_ms"] = level.ms / n;
    state.counters["level_load_frames"] = level.frames / n;
    state.counters["longest_frame_ms"] = level.longestFrameMs;
    state.counters["bare_switch_ms"] = bare.ms / n;
    state.counters["bare_switch_frames"] = bare.frames / n;
    state.counters["ratio"] = level.ms / bare.ms;
}

void BM_MenuSteadyAllocationsPerFrame(benchmark::State& state) {
    MenuBot& bot = Bot();
    double menu = 0, shop = 0;
    for (auto _ : state) {
        menu = bot.SteadyMenu();
        shop = bot.SteadyShop();
    }
    state.counters["menu_allocations_per_frame"] = menu;
    state.counters["shop_allocations_per_frame"] = shop;
}

// The menu is measured first: a level load starts its spoken briefing, whose synthesis allocates on
// espeak-ng's worker thread for a while after.
BENCHMARK(BM_MenuSteadyAllocationsPerFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MenuToLevelVsBareSwitch)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (gBot) gBot->End();
    gBot.reset();
    benchmark::Shutdown();
    return 0;
}
