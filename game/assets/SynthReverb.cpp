#include "game/assets/SynthReverb.h"

#include <algorithm>
#include <cmath>

namespace yc {
namespace {

// Delays in samples at 44.1 kHz, mutually prime-ish so the echoes never line up into a buzz.
constexpr std::array<int, 12> kDelays{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617,  // combs
                                      556,  441,  341,  225};                          // allpasses
constexpr int kStereoSpread = 23;
// The combs add up eight copies; this keeps the sum near the level of the input.
constexpr float kInputGain = 0.015f;
// Brings the wet signal back up so a wet level of 1 sounds about as loud as the dry one.
constexpr float kOutputGain = 3.0f;

std::size_t Scaled(int delay44k, int sampleRate, int side) {
    const double samples = static_cast<double>(delay44k + side * kStereoSpread) * sampleRate / 44100.0;
    return static_cast<std::size_t>(std::max(1.0, std::round(samples)));
}

// Feedback paths decay towards zero forever; flushing tiny values keeps the CPU off
// denormal arithmetic, which is many times slower.
float Flushed(float x) { return std::fabs(x) < 1e-20f ? 0.0f : x; }

}  // namespace

SynthReverb::SynthReverb(int sampleRate, float roomSize, float damping, int side)
    : feedback_(0.7f + 0.28f * roomSize), damping_(damping * 0.4f) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < kLines; ++i) {
        start_[i] = total;
        length_[i] = Scaled(kDelays[i], sampleRate, side);
        total += length_[i];
    }
    memory_.assign(total, 0.0f);
}

// Sample by sample through all the filters: the eight combs are independent, so the CPU works
// on them side by side. The state is copied into locals so the compiler can keep it in
// registers instead of re-reading it after every store into the delay lines.
void SynthReverb::Process(std::span<const float> input, std::span<float> wet) {
    const float damping = damping_, keeping = 1.0f - damping_, feedback = feedback_;
    std::array<std::size_t, kLines> index = index_;
    std::array<float, kCombs> store = store_;
    float* const memory = memory_.data();
    for (std::size_t i = 0; i < input.size(); ++i) {
        const float x = input[i] * kInputGain;
        float out = 0.0f;
        for (std::size_t c = 0; c < kCombs; ++c) {
            float& slot = memory[start_[c] + index[c]];
            const float y = slot;
            store[c] = y * keeping + store[c] * damping;
            // Flushing what enters the line is enough, and keeps the check off the
            // sample-to-sample feedback path.
            slot = Flushed(x + store[c] * feedback);
            index[c] = index[c] + 1 == length_[c] ? 0 : index[c] + 1;
            out += y;
        }
        for (std::size_t a = kCombs; a < kLines; ++a) {
            float& slot = memory[start_[a] + index[a]];
            const float delayed = slot;
            slot = Flushed(out + delayed * 0.5f);
            out = delayed - out;
            index[a] = index[a] + 1 == length_[a] ? 0 : index[a] + 1;
        }
        wet[i] = out * kOutputGain;
    }
    index_ = index;
    store_ = store;
}

}  // namespace yc
