/*
 * Draws numbers from one shared state that each call to Next advances, so the same seed and order
 * of calls repeat the same results.
 */
#include "engine/core/Random.h"

namespace yc {
namespace {

// splitmix64: small, fast and the same on every machine.
std::uint64_t state = 0x9E3779B97F4A7C15ull;

std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::InitState(std::uint64_t seed) { state = seed; }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widening first keeps a very wide range from overflowing int; Range(3, 7) has span 4 and
    // gives 3 to 6.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Next() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

// The top 24 bits fit a float exactly, and the largest, 16777215, divides to 1.
float Random::value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }

}  // namespace yc
