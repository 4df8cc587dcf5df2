// A whole level played headless by the aiming helper. Wall time per simulated minute of
// play (3600 frames of 1/60 s) is given as a ratio to the very same shots with the level
// controller's work removed (bare shooting: the bot nocks each arrow itself), measured
// in the same run, since absolute times drift on a shared machine. A counting operator
// new gives the heap allocations per frame of steady play: between shots, aiming, in flight.
//
// YC_ALLOC_TRACE=1 prints a backtrace for the first allocations of each steady phase.
#include <benchmark/benchmark.h>
#include <execinfo.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "game/match/ControllerArcade.h"
#include "game/match/GameController.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Shooter.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ArcadeSceneFixture.h"

namespace {

using namespace yc;

constexpr int kLevel = 23;  // a board, 12 arrows, 110 to win: a long level without motion
// Rings in an order that completes a sector set every five hits, so the level earns arrows.
constexpr int kRings[] = {10, 8, 6, 4, 1};
constexpr int kAimFrames = 6;    // moves between the press and the release
constexpr int kWaitFrames = 80;  // after a landing: the input lock and the camera step are over
constexpr int kMaxFlightFrames = 400;
constexpr int kMaxShots = 40;

enum class Phase { Between, Aiming, Flight, Landing, End };

// Frames and allocations of one steady phase.
struct PhaseCount {
    long frames = 0;
    long allocations = 0;
    double perFrame() const { return frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0; }
};

class LevelBot : public test::ArcadeSceneFixture {
public:
    void TestBody() override {}
    void Begin() {
        SetUp();
        // The fixture keeps every log line for tests; a bot only needs the game.
        Debug::SetListener({});
        SelectLevel(kLevel);
        for (int ring : kRings) drags.push_back(AimAt(RingHeight(ring)));
    }
    void End() { TearDown(); }

    // Plays the level with the controller, or the same shots without it; returns frames played.
    long Play(bool withController, long framesToPlay = 0) {
        LoadLevel(kLevel);
        if (!withController) {
            arcade().SetEnabled(false);
            GameController::data->StartPlay();
        }
        UseThirdPersonView();
        long frames = 0;
        auto step = [&](Phase phase, const std::function<void()>& input) {
            const long before = yc::test::Allocations();
            const int outcomes = events.hits + events.fails;
            if (tracing) yc::test::TraceAllocations(1000);
            StepFrame(input);
            yc::test::TraceAllocations(0);
            // The frame in which the arrow lands (the rules, pop-ups, the next arrow) is no steady frame.
            if (events.hits + events.fails != outcomes) phase = Phase::Landing;
            if (tracing) std::fprintf(stderr, "==== frame of phase %d\n", static_cast<int>(phase));
            PhaseCount& c = counts[static_cast<int>(phase)];
            c.frames += 1;
            c.allocations += yc::test::Allocations() - before;
            ++frames;
        };
        for (int shot = 0; shot < kMaxShots && (withController ? GameController::data->isPlaying : shot < shotsPlayed);
             ++shot) {
            if (!withController) Shooter::shooterr->SpawnArrow(arcade().spawnCollider->transform().position(), 1);
            const Vector2 from{0.5f, 0.5f}, to = from + drags[static_cast<std::size_t>(shot) % drags.size()];
            events = {};
            step(Phase::Aiming, [&] { Feed(PointerEvent::Down, from); });
            for (int i = 1; i <= kAimFrames; ++i)
                step(Phase::Aiming,
                     [&] { Feed(PointerEvent::Move, from + (to - from) * (static_cast<float>(i) / kAimFrames)); });
            step(Phase::Aiming, [&] { Feed(PointerEvent::Up, to); });
            for (int i = 0; i < kMaxFlightFrames && events.hits + events.fails == 0; ++i) step(Phase::Flight, {});
            for (int i = 0; i < kWaitFrames; ++i) step(Phase::Between, {});
            if (withController) shotsPlayed = shot + 1;
        }
        // To the end panel, or as long as the level with the controller lasted.
        while (withController ? !SuccessShown() && !FailShown() && frames < 20000 : frames < framesToPlay)
            step(Phase::End, {});
        return frames;
    }

    // The pointer events of one frame (the fixture's Press and friends step a frame each).
    static void Feed(PointerEvent e, Vector2 viewport) {
        Input::FeedPointer(
            e, {viewport.x * static_cast<float>(Screen::width()), viewport.y * static_cast<float>(Screen::height())});
    }

    std::vector<Vector2> drags;
    int shotsPlayed = 0;
    PhaseCount counts[5];
    bool tracing = false;
};

// Made on first use, so the aiming trials only run when a benchmark here is selected; torn
// down in main, before static destruction takes the engine's singletons away.
std::unique_ptr<LevelBot> gBot;

LevelBot& Bot() {
    if (!gBot) {
        gBot = std::make_unique<LevelBot>();
        gBot->Begin();
    }
    return *gBot;
}

double MsPerSimulatedMinute(double seconds, long frames) { return seconds * 1000.0 / (frames / 3600.0); }

void BM_WholeLevelWithControllerVsBare(benchmark::State& state) {
    LevelBot& bot = Bot();
    double withSeconds = 0, bareSeconds = 0;
    long withFrames = 0, bareFrames = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        const long frames = bot.Play(true);
        auto t1 = std::chrono::steady_clock::now();
        bot.Play(false, frames);
        auto t2 = std::chrono::steady_clock::now();
        withSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        withFrames += frames;
        bareFrames += frames;
    }
    const double with = MsPerSimulatedMinute(withSeconds, withFrames);
    const double bare = MsPerSimulatedMinute(bareSeconds, bareFrames);
    state.counters["level_ms_per_sim_min"] = with;
    state.counters["bare_ms_per_sim_min"] = bare;
    state.counters["ratio"] = with / bare;
    state.counters["shots"] = bot.shotsPlayed;
    state.counters["sim_seconds"] = static_cast<double>(withFrames) / 60.0 / static_cast<double>(state.iterations());
}

void BM_SteadyPlayAllocationsPerFrame(benchmark::State& state) {
    LevelBot& bot = Bot();
    for (auto _ : state) {
        // A first level warms the pools (arrows, dots, reused strings); the second is measured.
        bot.Play(true);
        for (PhaseCount& c : bot.counts) c = {};
        bot.tracing = std::getenv("YC_ALLOC_TRACE") != nullptr;
        bot.Play(true);
        bot.tracing = false;
    }
    state.counters["between_shots"] = bot.counts[static_cast<int>(Phase::Between)].perFrame();
    state.counters["aiming"] = bot.counts[static_cast<int>(Phase::Aiming)].perFrame();
    state.counters["in_flight"] = bot.counts[static_cast<int>(Phase::Flight)].perFrame();
    long frames = 0, allocations = 0;
    for (Phase p : {Phase::Between, Phase::Aiming, Phase::Flight}) {
        frames += bot.counts[static_cast<int>(p)].frames;
        allocations += bot.counts[static_cast<int>(p)].allocations;
    }
    // Not steady play: the frame an arrow lands in, and the wait for the end panel (which saves).
    state.counters["landing_frame"] = bot.counts[static_cast<int>(Phase::Landing)].perFrame();
    state.counters["end_of_level"] = static_cast<double>(bot.counts[static_cast<int>(Phase::End)].allocations);
    state.counters["steady_frames"] = static_cast<double>(frames);
    state.counters["steady_allocations"] = static_cast<double>(allocations);
}

BENCHMARK(BM_WholeLevelWithControllerVsBare)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SteadyPlayAllocationsPerFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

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
