// How long the game's sounds take to make. Figures drift on shared machines, so each
// benchmark also reports how many seconds of audio it makes per second of work
// ("audio_s_per_s"), and BM_BaselineSine gives the same figure for the simplest possible
// sound, a plain sine into a buffer, measured in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "game/assets/SoundBank.h"
#include "game/assets/SynthSong.h"
#include "game/assets/SynthSongBook.h"

namespace {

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
BENCHMARK(BM_BaselineSine)->Unit(benchmark::kMillisecond);

// Every cue clip and every arrow release: what the first SoundBank::Get() of a process costs.
void BM_MakeEffectClips(benchmark::State& state) {
    double seconds = 0.0;
    for (auto _ : state) {
        const yc::SoundBank bank;
        seconds = 0.0;
        for (const char* name : {"UIButton", "arrowHitTarget", "arrowHitGround", "arrowHitPole", "bowString",
                                 "hitTarget", "hitBullsEye", "bonusOpen", "newRecord", "gameOver", "applausesound",
                                 "wonapplause", "error_sound", "reward_sound", "clockSound"})
            seconds += bank.Clip(name)->length();
        for (const yc::AudioClipPtr& shot : bank.ArrowShots()) seconds += shot->length();
    }
    state.counters["audio_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MakeEffectClips)->Unit(benchmark::kMillisecond);

// One whole music track rendered from its score: the work a track's first play costs. (The bank's handle
// to a track is lazy, so asking the bank for it costs nothing; the samples are what take time.)
void BM_MakeMusicTrack(benchmark::State& state) {
    const yc::SynthSong::Score& score = yc::SynthSongBook::Scores().at(static_cast<std::size_t>(state.range(0)));
    double seconds = 0.0;
    for (auto _ : state) {
        const std::vector<float> samples = yc::SynthSong::Render(score, yc::SoundBank::kMusicSampleRate);
        benchmark::DoNotOptimize(samples.data());
        seconds = static_cast<double>(samples.size()) / 2.0 / yc::SoundBank::kMusicSampleRate;
    }
    state.counters["audio_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MakeMusicTrack)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
