// Each match type played whole by the aiming helper: level 23, time attack, distance and two
// players. Wall time per simulated minute of play (3600 frames of 1/60 s) is given as a ratio to
// the very same shots with the mode controller's work removed (bare shooting: the bot nocks each
// arrow itself where the mode nocked it, with its life time, and sets the target's motion where it
// was when the mode's shot was aimed), measured in the same run, since absolute times drift on a
// shared machine. A
// counting operator new gives the heap allocations per frame of steady play on the frame loop's
// thread (between shots, aiming, in flight; speech is handed over in those frames), and what
// speaking a line costs that thread. The speech worker allocates as it likes.
//
// YC_ALLOC_TRACE=1 prints where the allocations of steady play come from (function, file and line,
// most frequent first), and those of speaking a line.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/internal/BulletHeap.h"
#include "engine/platform/Screen.h"
#include "engine/sdk/TextToSpeech.h"
#include "game/match/GameController.h"
#include "game/match/SpeechCaption.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Shooter.h"
#include "game/shooting/Target.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ArcadeSceneFixture.h"
#include "tests/support/ModeSceneFixture.h"

namespace {

using namespace yc;

constexpr int kAimFrames = 6;    // moves between the press and the release
constexpr int kWaitFrames = 80;  // after a landing: the input lock and the camera step are over
constexpr int kMaxFlightFrames = 400;
constexpr int kMaxEndFrames = 30000;

enum class Phase { Between, Aiming, Flight, Landing, End };

// Frames and allocations of one phase.
struct PhaseCount {
    long frames = 0;
    long allocations = 0;
    long bulletAllocations = 0;  // blocks Bullet took from the system heap, which operator new does not see
    double perFrame() const { return frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0; }
};

// What the mode had set up when a shot was aimed, for the bare bot to set up the same.
struct ShotSetup {
    Vector3 bow{0.0f};
    float arrowLifeTime = 1;
    std::string motionState;  // the target's; empty when it stands still
    float motionTime = 0;     // normalised
    float motionSpeed = 1;
};

// The animator of the target assembly's motion (the parent of the target face), or null.
Animator* MotionOf(const Ref<GameObject>& target) {
    const GameObject* face = target.Get();
    const Transform* parent = face ? face->transform().parent() : nullptr;
    return parent && parent->gameObject().GetComponent<Target>() ? parent->gameObject().GetComponent<Animator>()
                                                                 : nullptr;
}

// What sets the modes apart for the bot: how a match is loaded, which controller to switch off
// for bare shooting, where its target is, when the mode takes another shot and when it is over.
struct LevelMode {
    using Fixture = test::ArcadeSceneFixture;
    static constexpr int kLevel = 23;                  // a board, 12 arrows, 110 to win: a long level without motion
    static constexpr int kRings[] = {10, 8, 6, 4, 1};  // completes a sector set every five hits
    static void Prepare(Fixture& f) { f.SelectLevel(kLevel); }
    static void Load(Fixture& f) { f.LoadLevel(kLevel); }
    static Behaviour& Controller(Fixture& f) { return f.arcade(); }
    static const Ref<GameObject>& Target(Fixture& f) { return f.arcade().target; }
    static bool TakesAnotherShot(Fixture&, int shot) { return shot < 40 && GameController::data->isPlaying; }
    static bool Over(Fixture& f) { return f.SuccessShown() || f.FailShown(); }
};

struct TimeAttackMode {
    using Fixture = test::TimeAttackSceneFixture;
    static constexpr int kRings[] = {10, 9, 8};
    static void Prepare(Fixture&) {}
    static void Load(Fixture& f) { f.LoadMatch(); }
    static Behaviour& Controller(Fixture& f) { return f.mode(); }
    static const Ref<GameObject>& Target(Fixture& f) { return f.mode().target; }
    // Twenty arrows, then hands off until the bar is empty.
    static bool TakesAnotherShot(Fixture& f, int shot) { return shot < 20 && !f.mode().lastArrow; }
    static bool Over(Fixture& f) { return f.CompleteShown(); }
};

struct DistanceMode {
    using Fixture = test::DistanceSceneFixture;
    static constexpr int kRings[] = {10};  // aimed from the start: shots fall short as the bow walks back
    static void Prepare(Fixture&) {}
    static void Load(Fixture& f) { f.LoadMatch(); }
    static Behaviour& Controller(Fixture& f) { return f.mode(); }
    static const Ref<GameObject>& Target(Fixture& f) { return f.mode().target; }
    static bool TakesAnotherShot(Fixture& f, int shot) { return shot < 40 && f.mode().lifes > 0; }
    static bool Over(Fixture& f) { return f.CompleteShown(); }
};

struct TwoPlayerMode {
    using Fixture = test::TwoPlayerSceneFixture;
    static constexpr int kRings[] = {10, 8};  // never five tiers in a row: the 16 turns stay 16
    static void Prepare(Fixture&) {}
    static void Load(Fixture& f) { f.LoadMatch(); }
    static Behaviour& Controller(Fixture& f) { return f.mode(); }
    static const Ref<GameObject>& Target(Fixture& f) { return f.mode().target; }
    static bool TakesAnotherShot(Fixture& f, int shot) {
        return shot < 40 && (f.mode().currentArrowsCount > 0 || f.mode().currentArrows2Count > 0);
    }
    static bool Over(Fixture& f) { return f.mode().Panel_Game_Complete->activeInHierarchy(); }
};

template <class Mode>
class Bot : public Mode::Fixture {
public:
    using Fixture = typename Mode::Fixture;
    void TestBody() override {}
    void Begin() {
        Fixture::SetUp();
        // The fixture keeps every log line for tests; a bot only needs the game.
        Debug::SetListener({});
        Mode::Prepare(*this);
        for (int ring : Mode::kRings) drags.push_back(this->AimAt(this->RingHeight(ring)));
    }
    void End() { Fixture::TearDown(); }

    // Plays a match with the controller, or the same shots without it; returns frames played.
    long Play(bool withController, long framesToPlay = 0) {
        Mode::Load(*this);
        if (!withController) {
            Mode::Controller(*this).SetEnabled(false);
            GameController::data->StartPlay();
        }
        this->UseThirdPersonView();
        long frames = 0;
        auto step = [&](Phase phase, const std::function<void()>& input) {
            const long before = test::ThisThreadAllocations();
            const long bulletBefore = BulletHeap::ThisThreadSystemAllocations();
            const int outcomes = this->events.hits + this->events.fails;
            if (tracing) {
                traceBefore = test::tTrace;
                test::TraceAllocations(1000);
            }
            this->StepFrame(input);
            test::TraceAllocations(0);
            // The frame in which the arrow lands (the rules, pop-ups, the next arrow) is no steady frame.
            if (this->events.hits + this->events.fails != outcomes) phase = Phase::Landing;
            if (tracing && (phase == Phase::Landing || phase == Phase::End)) test::tTrace = traceBefore;
            PhaseCount& c = counts[static_cast<int>(phase)];
            c.frames += 1;
            c.allocations += test::ThisThreadAllocations() - before;
            c.bulletAllocations += BulletHeap::ThisThreadSystemAllocations() - bulletBefore;
            ++frames;
        };
        for (int shot = 0; withController ? Mode::TakesAnotherShot(*this, shot) : shot < shotsPlayed; ++shot) {
            if (withController) {
                if (static_cast<std::size_t>(shot) == setups.size()) setups.emplace_back();
                Observe(setups[static_cast<std::size_t>(shot)]);
            } else {
                SetUpLike(setups[static_cast<std::size_t>(shot)]);
            }
            const Vector2 from{0.5f, 0.5f}, to = from + drags[static_cast<std::size_t>(shot) % drags.size()];
            this->events = {};
            step(Phase::Aiming, [&] { Feed(PointerEvent::Down, from); });
            for (int i = 1; i <= kAimFrames; ++i)
                step(Phase::Aiming,
                     [&] { Feed(PointerEvent::Move, from + (to - from) * (static_cast<float>(i) / kAimFrames)); });
            step(Phase::Aiming, [&] { Feed(PointerEvent::Up, to); });
            for (int i = 0; i < kMaxFlightFrames && this->events.hits + this->events.fails == 0; ++i)
                step(Phase::Flight, {});
            for (int i = 0; i < kWaitFrames; ++i) step(Phase::Between, {});
            if (withController) shotsPlayed = shot + 1;
        }
        // To the end of the match, or as long as the match with the controller lasted.
        while (withController ? !Mode::Over(*this) && frames < kMaxEndFrames : frames < framesToPlay)
            step(Phase::End, {});
        return frames;
    }

    // The shot the mode has nocked: where, for how long, and the target's motion at this moment.
    void Observe(ShotSetup& shot) {
        const Shooter& shooter = *Shooter::shooterr;
        if (const GameObject* bow = shooter.Bow.Get()) shot.bow = bow->transform().position();
        if (const GameObject* arrow = shooter.currentArrow.Get())
            if (const Arrow* a = arrow->GetComponent<Arrow>()) shot.arrowLifeTime = a->arrowLifeTime;
        shot.motionState.clear();
        if (const Animator* motion = MotionOf(Mode::Target(*this))) {
            shot.motionState = motion->currentStateName();
            shot.motionTime = motion->normalizedTime();
            shot.motionSpeed = motion->speed;
        }
    }
    // Nocks the same arrow and puts the target where it was for the mode's shot.
    void SetUpLike(const ShotSetup& shot) {
        Shooter::shooterr->SpawnArrow(shot.bow, shot.arrowLifeTime);
        Animator* motion = MotionOf(Mode::Target(*this));
        if (!motion || shot.motionState.empty()) return;
        motion->Play(shot.motionState, -1, shot.motionTime);
        motion->speed = shot.motionSpeed;
    }

    // The pointer events of one frame (the fixture's Press and friends step a frame each).
    static void Feed(PointerEvent e, Vector2 viewport) {
        Input::FeedPointer(
            e, {viewport.x * static_cast<float>(Screen::width()), viewport.y * static_cast<float>(Screen::height())});
    }

    // Main-thread allocations of saying lines as the modes do, in a warmed-up scene: the calls
    // themselves, and the frames that follow (the speech reaches the audio engine in one of them).
    std::pair<long, long> SpeechAllocations(int lines) {
        Mode::Load(*this);
        const TextToSpeech::Voice voice = TextToSpeech::Get().FindVoiceByName("English (America)");
        constexpr std::string_view kLines[] = {"10seconds", "You Missed The Shot", "12.7meters"};
        long inCalls = 0, inFrames = 0;
        for (int i = 0; i < lines; ++i) {
            const long before = test::ThisThreadAllocations();
            if (tracing && i >= 3) test::TraceAllocations(1000);
            SpeechCaption::Say(kLines[i % 3], voice);
            const long said = test::ThisThreadAllocations();
            for (int f = 0; f < 30; ++f) this->StepFrames(1);
            test::TraceAllocations(0);
            if (i >= 3) {  // the first of each line grows the reused storage
                inCalls += said - before;
                inFrames += test::ThisThreadAllocations() - said;
            }
        }
        return {inCalls, inFrames};
    }

    std::vector<Vector2> drags;
    std::vector<ShotSetup> setups;  // of the last match played with the controller
    int shotsPlayed = 0;
    PhaseCount counts[5];
    bool tracing = false;
    test::AllocationTrace traceBefore;  // what was recorded before the frame being traced
};

double MsPerSimulatedMinute(double seconds, long frames) { return seconds * 1000.0 / (frames / 3600.0); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// CPU seconds of the calling thread: the frame loop's own work, which a busy machine or the speech
// worker on another core does not stretch as it stretches wall time.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class Mode>
void BM_WholeMatchWithControllerVsBare(benchmark::State& state) {
    Bot<Mode> bot;
    bot.Begin();
    // Each iteration plays the match with the controller and then bare; a busy machine makes single
    // runs noisy, so the ratios reported are the medians of the iterations' own.
    double withSeconds = 0, bareSeconds = 0;
    long withFrames = 0;
    std::vector<double> ratios, cpuRatios;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        // Both plays of an iteration draw the same place and weather (a rainy field has thousands of
        // drops to move), so the ratio compares the controller's work and not two different worlds.
        ++seed;
        Random::InitState(seed);
        auto t0 = std::chrono::steady_clock::now();
        const double c0 = ThreadCpuSeconds();
        const long frames = bot.Play(true);
        auto t1 = std::chrono::steady_clock::now();
        const double c1 = ThreadCpuSeconds();
        Random::InitState(seed);
        bot.Play(false, frames);
        auto t2 = std::chrono::steady_clock::now();
        const double c2 = ThreadCpuSeconds();
        const double with = std::chrono::duration<double>(t1 - t0).count();
        const double bare = std::chrono::duration<double>(t2 - t1).count();
        withSeconds += with;
        bareSeconds += bare;
        withFrames += frames;
        ratios.push_back(with / bare);
        cpuRatios.push_back((c1 - c0) / (c2 - c1));
    }
    state.counters["mode_ms_per_sim_min"] = MsPerSimulatedMinute(withSeconds, withFrames);
    state.counters["bare_ms_per_sim_min"] = MsPerSimulatedMinute(bareSeconds, withFrames);
    state.counters["ratio"] = Median(ratios);
    state.counters["cpu_ratio"] = Median(cpuRatios);
    state.counters["shots"] = bot.shotsPlayed;
    state.counters["sim_seconds"] = static_cast<double>(withFrames) / 60.0 / static_cast<double>(state.iterations());
    bot.End();
}

template <class Mode>
void BM_SteadyPlayAllocationsPerFrame(benchmark::State& state) {
    Bot<Mode> bot;
    bot.Begin();
    for (auto _ : state) {
        // A first match warms the pools (arrows, dots, reused strings); the second is measured.
        bot.Play(true);
        for (PhaseCount& c : bot.counts) c = {};
        bot.tracing = std::getenv("YC_ALLOC_TRACE") != nullptr;
        bot.Play(true);
        if (bot.tracing) test::PrintAllocationTraces("steady play between shots, aiming and in flight");
        bot.tracing = false;
    }
    auto count = [&](Phase p) -> const PhaseCount& { return bot.counts[static_cast<int>(p)]; };
    state.counters["between_shots"] = count(Phase::Between).perFrame();
    state.counters["aiming"] = count(Phase::Aiming).perFrame();
    state.counters["in_flight"] = count(Phase::Flight).perFrame();
    long frames = 0, allocations = 0, bulletAllocations = 0;
    for (Phase p : {Phase::Between, Phase::Aiming, Phase::Flight}) {
        frames += count(p).frames;
        allocations += count(p).allocations;
        bulletAllocations += count(p).bulletAllocations;
    }
    // Not steady play: the frame an arrow lands in, and the wait for the end panel (which saves).
    state.counters["landing_frame"] = count(Phase::Landing).perFrame();
    state.counters["end_of_match"] = static_cast<double>(count(Phase::End).allocations);
    state.counters["steady_frames"] = static_cast<double>(frames);
    state.counters["steady_allocations"] = static_cast<double>(allocations);
    state.counters["steady_bullet_allocations"] = static_cast<double>(bulletAllocations);
    bot.tracing = std::getenv("YC_ALLOC_TRACE") != nullptr;
    const auto [inCalls, inFrames] = bot.SpeechAllocations(12);
    if (bot.tracing) test::PrintAllocationTraces("speaking a line and the frames after it");
    state.counters["speak_allocations"] = static_cast<double>(inCalls);
    state.counters["after_speak_allocations"] = static_cast<double>(inFrames);
    bot.End();
}

BENCHMARK_TEMPLATE(BM_WholeMatchWithControllerVsBare, LevelMode)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK_TEMPLATE(BM_WholeMatchWithControllerVsBare, TimeAttackMode)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK_TEMPLATE(BM_WholeMatchWithControllerVsBare, DistanceMode)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK_TEMPLATE(BM_WholeMatchWithControllerVsBare, TwoPlayerMode)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK_TEMPLATE(BM_SteadyPlayAllocationsPerFrame, LevelMode)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_TEMPLATE(BM_SteadyPlayAllocationsPerFrame, TimeAttackMode)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_TEMPLATE(BM_SteadyPlayAllocationsPerFrame, DistanceMode)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_TEMPLATE(BM_SteadyPlayAllocationsPerFrame, TwoPlayerMode)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
