#pragma once
// The seeded error of one balance run: normally distributed offsets drawn from a stream
// of our own (splitmix64 and Box-Muller), so a seed gives the same shots with any
// standard library, and the game's own random source is left to the game.
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace yc::balance {

class AimError {
public:
    // One stream per (mode, level, skill, seed): runs of different levels or skills with
    // the same seed still shoot independently.
    AimError(std::string_view mode, int level, std::string_view skill, std::uint64_t seed);

    // An offset with this standard deviation on each axis, in viewport fractions.
    Vector2 Drag(float sigmaViewport);
    // A release this many real seconds late (early when negative).
    float HoldSeconds(float sigmaSeconds);
    // A seed for the game's own random source (where a mode places the bow), from this
    // stream: another run seed, other places.
    std::uint64_t GameSeed() { return Next(); }

private:
    std::uint64_t Next();
    double Uniform();  // in (0, 1)
    double Gaussian();

    std::uint64_t state_;
};

}  // namespace yc::balance
