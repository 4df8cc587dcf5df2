// One frame of the play scene with an arrow in flight, against a bare physics step
// of the same world in the same run; and the heap allocations of a frame while
// aiming and while an arrow flies, once the arrow pool has warmed up.
//
// Under callgrind, only the timed work is counted when collection starts switched off:
//   valgrind --tool=callgrind --collect-atstart=no build/bench/FrameBench --benchmark_filter=PlayFrame
#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define YC_COUNT_INSTRUCTIONS(on) CALLGRIND_TOGGLE_COLLECT
#else
#define YC_COUNT_INSTRUCTIONS(on)
#endif

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/player/EngineSystems.h"
#include "engine/player/FrameLoop.h"
#include "game/data/PrefKeys.h"
#include "game/match/GameController.h"
#include "game/match/SceneTable.h"
#include "game/scenes/PlayScene.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Shooter.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TempDir.h"

namespace yc {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A play scene with the view switched to the side and an arrow on the bow.
class PlayBench {
public:
    PlayBench() {
        Application::SetPersistentDataPath(data_.path());
        (void)PlayerPrefs::Open(data_.path() / "settings.db");
        // The bow and arrow every player owns, equipped: without them no shot is loosed.
        PlayerPrefs::SetInt(PrefKeys::kUseBow, 1);
        PlayerPrefs::SetInt(PrefKeys::kUseArrow, 1);
        EngineSystems::Install(true);
        World::Get().LoadSceneNow(std::string(SceneTable::Name(SceneId::Level)), SceneTable::Index(SceneId::Level),
                                  [](Scene& s) { PlayScene::Build(s); });
        loop_.Step(kFrame, {}, {});
        GameController::data->StartPlay();
        GameController::data->SwitchViewMode();
        Nock();
    }
    ~PlayBench() {
        World::Get().Reset();
        EngineSystems::Uninstall();
        PlayerPrefs::Close();
    }
    void Nock() { Shooter::shooterr->SpawnArrow({34, 1.6f, 0}, 1); }
    void Frame(PointerEvent event = PointerEvent::Move, Vector2 viewport = {-1, -1}) {
        loop_.Step(kFrame,
                   [&] {
                       if (viewport.x >= 0)
                           Input::FeedPointer(event, {viewport.x * Screen::width(), viewport.y * Screen::height()});
                   },
                   {});
    }
    // A high shot that stays in the air for a couple of seconds.
    void ShootLong() {
        Frame(PointerEvent::Down, {0.5f, 0.5f});
        Frame(PointerEvent::Move, {0.7f, 0.3f});
        Frame(PointerEvent::Up, {0.7f, 0.3f});
        for (int i = 0; i < 70; ++i) Frame();  // past the slow-motion second
    }
    bool InFlight() const {
        const GameObject* arrow = Shooter::shooterr->currentArrow.Get();
        const Arrow* a = arrow ? arrow->GetComponent<Arrow>() : nullptr;
        return a && a->thrown && !a->hitted && !a->failed;
    }
    void Restart() {
        for (int i = 0; i < 200 && Shooter::shooterr->currentArrow->activeSelf(); ++i) Frame();
        Nock();
        ShootLong();
    }

private:
    test::TempDir data_{"bench"};
    FrameLoop loop_;
};

// Times work with an arrow always in flight: a landed arrow is shot again off the clock.
template <class Work>
void WithArrowInFlight(benchmark::State& state, Work work) {
    PlayBench bench;
    bench.ShootLong();
    for (auto _ : state) {
        if (!bench.InFlight()) {
            state.PauseTiming();
            bench.Restart();
            state.ResumeTiming();
        }
        YC_COUNT_INSTRUCTIONS(true);
        work(bench);
        YC_COUNT_INSTRUCTIONS(false);
    }
}

void BM_PlayFrameArrowInFlight(benchmark::State& state) {
    WithArrowInFlight(state, [](PlayBench& bench) { bench.Frame(); });
}
BENCHMARK(BM_PlayFrameArrowInFlight);

void BM_BarePhysicsStepSameWorld(benchmark::State& state) {
    WithArrowInFlight(state, [](PlayBench&) { World::Get().RunPhysicsStep(0.02f); });
}
BENCHMARK(BM_BarePhysicsStepSameWorld);

// Allocations per frame after the pool and every buffer have warmed up.
void BM_AllocationsPerFrame(benchmark::State& state) {
    PlayBench bench;
    for (int i = 0; i < 3; ++i) bench.Restart();  // warm the pool, the log and the buffers
    long aiming = 0, flying = 0, aimFrames = 0, flyFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Restart();
        for (int i = 0; i < 200 && Shooter::shooterr->currentArrow->activeSelf(); ++i) bench.Frame();
        bench.Nock();
        bench.Frame(PointerEvent::Down, {0.5f, 0.5f});
        state.ResumeTiming();
        long before = test::Allocations();
        for (int i = 0; i < 30; ++i) bench.Frame(PointerEvent::Move, {0.5f + 0.006f * i, 0.5f - 0.006f * i});
        aiming += test::Allocations() - before;
        aimFrames += 30;
        state.PauseTiming();
        bench.Frame(PointerEvent::Up, {0.68f, 0.32f});
        for (int i = 0; i < 70; ++i) bench.Frame();
        state.ResumeTiming();
        before = test::Allocations();
        int frames = 0;
        for (; frames < 40 && bench.InFlight(); ++frames) bench.Frame();
        flying += test::Allocations() - before;
        flyFrames += frames;
    }
    state.counters["allocs_per_aiming_frame"] = aimFrames ? double(aiming) / aimFrames : 0.0;
    state.counters["allocs_per_flight_frame"] = flyFrames ? double(flying) / flyFrames : 0.0;
}
BENCHMARK(BM_AllocationsPerFrame)->Iterations(5);

}  // namespace
}  // namespace yc

BENCHMARK_MAIN();
