#include "game/assets/SynthRandom.h"

namespace yc {

namespace {
constexpr std::uint64_t kGamma = 0x9E3779B97F4A7C15ull;
}

// SplitMix64: tiny, fast, and good enough that neighbouring seeds give unrelated noise.
std::uint64_t SynthRandom::Next() {
    state_ += kGamma;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float SynthRandom::Uniform() {
    // The top 24 bits fill a float's mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
}

// Each draw only adds the constant to the state (wrapping), so any number of them adds it that many times.
void SynthRandom::Skip(std::uint64_t draws) { state_ += draws * kGamma; }

int SynthRandom::Below(int count) { return static_cast<int>(Uniform() * static_cast<float>(count)) % count; }

}  // namespace yc
