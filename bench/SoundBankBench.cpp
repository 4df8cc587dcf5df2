// How long the game's sounds take to make. Figures drift on shared machines, so each
// benchmark also reports how many seconds of audio it makes per second of work
// ("audio_s_per_s"), and BM_BaselineSine gives the same figure for the simplest possible
// sound, a plain sine into a buffer, measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "game/assets/SoundBank.h"
#include "game/assets/SynthSong.h"
#include "game/assets/SynthSongBook.h"

namespace {

constexpr int kMusicRate = yc::SoundBank::kMusicSampleRate;
constexpr int kStreamBlockFrames = kMusicRate / 4;  // what the OpenAL output asks the worker for

void BM_BaselineSine(benchmark::State& state) {
    constexpr int kRate = yc::SoundBank::kEffectSampleRate;
    std::vector<float> buffer(kRate);
    for (auto _ : state) {
        for (std::size_t i = 0; i < buffer.size(); ++i)
            buffer[i] = std::sin(6.2831853f * 440.0f * static_cast<float>(i) / kRate);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.counters["audio_s_per_s"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BaselineSine)->Unit(benchmark::kMillisecond)->UseRealTime();  // as the clips, made on a worker

constexpr const char* kCueNames[] = {"UIButton",      "arrowHitTarget", "arrowHitGround", "arrowHitPole", "bowString",
                                     "hitTarget",     "hitBullsEye",    "bonusOpen",      "newRecord",    "gameOver",
                                     "applausesound", "wonapplause",    "error_sound",    "reward_sound", "clockSound"};

// The seconds of sound in every cue and arrow release of the bank, each taken as its first play takes it.
double TakeEveryCue(const yc::SoundBank& bank) {
    double seconds = 0.0;
    for (const char* name : kCueNames) {
        const yc::AudioClipPtr clip = bank.Clip(name);
        benchmark::DoNotOptimize(clip->samples().data());
        seconds += clip->length();
    }
    for (const yc::AudioClipPtr& shot : bank.ArrowShots()) {
        benchmark::DoNotOptimize(shot->samples().data());
        seconds += shot->length();
    }
    return seconds;
}

// Every cue clip and every arrow release made by a bank of their own, on its worker: the synthesis's own
// speed (wall time, as the worker does the work).
void BM_MakeEffectClips(benchmark::State& state) {
    double seconds = 0.0;
    for (auto _ : state) {
        const yc::SoundBank bank;
        bank.WaitForCues();
        seconds = TakeEveryCue(bank);
    }
    state.counters["audio_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MakeEffectClips)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the first play of every cue and release costs the frame thread once the bank's worker is done, as it
// is long before a level's first hit: the time to take them all, against the time it took to make them.
void BM_FirstPlaysOnTheFrameThread(benchmark::State& state) {
    double takeMs = 0, makeMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const yc::SoundBank bank;
        bank.WaitForCues();
        const auto t1 = std::chrono::steady_clock::now();
        state.ResumeTiming();
        benchmark::DoNotOptimize(TakeEveryCue(bank));
        const auto t2 = std::chrono::steady_clock::now();
        makeMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        takeMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    state.counters["take_ms"] = takeMs / static_cast<double>(state.iterations());
    state.counters["make_ms"] = makeMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FirstPlaysOnTheFrameThread)->Unit(benchmark::kMillisecond)->Iterations(5);

// One whole music track made the way it plays: its stream read from start to end in the output's blocks,
// on one thread (the streaming worker's work over the track's length).
void BM_MakeMusicTrack(benchmark::State& state) {
    const yc::SynthSong::Score& score = yc::SynthSongBook::Scores().at(static_cast<std::size_t>(state.range(0)));
    std::vector<float> block(2 * kStreamBlockFrames);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto stream = yc::SynthSong::Stream(score, kMusicRate);
        long frames = 0;
        for (int made; (made = stream->Read(block)) > 0;) frames += made;
        benchmark::DoNotOptimize(block.data());
        seconds = static_cast<double>(frames) / kMusicRate;
    }
    state.counters["audio_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MakeMusicTrack)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// From asking for a track to its first block: the score arranged, every sound's random numbers laid out,
// and the first quarter of a second made. The first note waits this long on the worker, plus the wait for
// the next frame's feed.
void BM_FirstMusicBlock(benchmark::State& state) {
    const yc::SynthSong::Score& score = yc::SynthSongBook::Scores().at(static_cast<std::size_t>(state.range(0)));
    std::vector<float> block(2 * kStreamBlockFrames);
    for (auto _ : state) {
        const auto stream = yc::SynthSong::Stream(score, kMusicRate);
        benchmark::DoNotOptimize(stream->Read(block));
    }
}
BENCHMARK(BM_FirstMusicBlock)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The process's resident memory, in kB.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// Opening and closing the sound output as the window does, with nothing playing: OpenAL's device and context.
// The first open of the process also says what it adds to resident memory ("first_open_rss_kb"): OpenAL's
// own mixing state, the floor of what sound costs. On OpenAL's null output (a real mixer, no sound card)
// unless ALSOFT_DRIVERS says otherwise.
void BM_OpenSoundDevice(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    static const long firstOpenKb = [] {
        const long before = ResidentKb();
        yc::AudioEngine::Init(yc::AudioBackendKind::Device);
        const long grown = ResidentKb() - before;
        yc::AudioEngine::Shutdown();
        return grown;
    }();
    for (auto _ : state) {
        if (yc::AudioEngine::Init(yc::AudioBackendKind::Device) != yc::AudioBackendKind::Device) {
            state.SkipWithError("no sound device opens here");
            break;
        }
        yc::AudioEngine::Shutdown();
    }
    state.counters["first_open_rss_kb"] = static_cast<double>(firstOpenKb);
}
BENCHMARK(BM_OpenSoundDevice)->Unit(benchmark::kMillisecond)->Iterations(40);

// What a window's start pays for the same open now that it runs on a worker: the main thread's share only.
void BM_OpenSoundDeviceInBackground(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    for (auto _ : state) {
        yc::AudioEngine::InitInBackground(yc::AudioBackendKind::Device);
        state.PauseTiming();
        yc::AudioEngine::Get().FinishOpening();
        const bool opened = yc::AudioEngine::Get().Backend() == yc::AudioBackendKind::Device;
        yc::AudioEngine::Shutdown();
        state.ResumeTiming();
        if (!opened) {
            state.SkipWithError("no sound device opens here");
            break;
        }
    }
}
BENCHMARK(BM_OpenSoundDeviceInBackground)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
