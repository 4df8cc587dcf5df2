#include "game/assets/SynthRandom.h"

namespace yc {

// SplitMix64: tiny, fast, and good enough that neighbouring seeds give unrelated noise.
std::uint64_t SynthRandom::Next() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float SynthRandom::Uniform() {
    // The top 24 bits fill a float's mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
}

int SynthRandom::Below(int count) { return static_cast<int>(Uniform() * static_cast<float>(count)) % count; }

}  // namespace yc
