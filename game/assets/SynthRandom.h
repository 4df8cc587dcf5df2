#pragma once
// The random numbers of sound making: seeded, so every run makes the very same sounds.
#include <cstdint>

namespace yc {

class SynthRandom {
public:
    explicit SynthRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next();
    // Uniform in [0, 1).
    float Uniform();
    // Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    // Uniform in [-1, 1): white noise.
    float Noise() { return Range(-1.0f, 1.0f); }
    // Uniform integer in [0, count); count must be positive.
    int Below(int count);
    // Moves on as if Next() had been called `draws` times, at no cost.
    void Skip(std::uint64_t draws);

private:
    std::uint64_t state_;
};

}  // namespace yc
