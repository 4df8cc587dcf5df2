#include "tools/balance/AimError.h"

#include <cmath>

namespace yc::balance {

namespace {

// FNV-1a, to fold the names of the run into the seed.
std::uint64_t Fold(std::uint64_t hash, std::string_view text) {
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return (hash ^ 0xff) * 0x100000001b3ull;  // a separator, so ("ab","c") differs from ("a","bc")
}

}  // namespace

AimError::AimError(std::string_view mode, int level, std::string_view skill, std::uint64_t seed)
    : state_(Fold(Fold(0xcbf29ce484222325ull, mode), skill) ^ (static_cast<std::uint64_t>(level) << 40) ^ seed) {}

std::uint64_t AimError::Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double AimError::Uniform() { return (static_cast<double>(Next() >> 11) + 0.5) / 9007199254740992.0; }

double AimError::Gaussian() {
    // One of the Box-Muller pair is enough; the stream is cheap.
    return std::sqrt(-2.0 * std::log(Uniform())) * std::cos(2.0 * 3.14159265358979323846 * Uniform());
}

Vector2 AimError::Drag(float sigmaViewport) {
    const float x = static_cast<float>(Gaussian()) * sigmaViewport;
    const float y = static_cast<float>(Gaussian()) * sigmaViewport;
    return {x, y};
}

float AimError::HoldSeconds(float sigmaSeconds) { return static_cast<float>(Gaussian()) * sigmaSeconds; }

}  // namespace yc::balance
