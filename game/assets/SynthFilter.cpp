/*
 * Turns a corner frequency and a q into the five coefficients that Process() runs on, all divided
 * by a0 so that the per-sample recursion needs no division. LowPass and BandPass start from Pass
 * and go through their setters, which overwrite the coefficients and leave z1_ and z2_ alone.
 */
#include "game/assets/SynthFilter.h"

#include <algorithm>
#include <cmath>

namespace yc {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

struct Corner {
    float cosW, alpha;
};

// Keeps the corner inside (0, Nyquist) so a careless recipe cannot make the filter blow up.
Corner CornerOf(float sampleRate, float hz, float q) {
    const float w = kTwoPi * std::clamp(hz, 1.0f, 0.49f * sampleRate) / sampleRate;
    return {std::cos(w), std::sin(w) / (2.0f * std::max(q, 0.05f))};
}

}  // namespace

SynthFilter SynthFilter::Pass() { return {1.0f, 0.0f, 0.0f, 0.0f, 0.0f}; }

SynthFilter SynthFilter::LowPass(float sampleRate, float cutoffHz, float q) {
    SynthFilter f = Pass();
    f.SetLowPass(sampleRate, cutoffHz, q);
    return f;
}

SynthFilter SynthFilter::HighPass(float sampleRate, float cutoffHz, float q) {
    const Corner c = CornerOf(sampleRate, cutoffHz, q);
    // At ordinary sample rates the clamped corner keeps w between 0 and pi, so alpha is positive
    // and a0 stays above 1.
    const float a0 = 1.0f + c.alpha;
    return {(1.0f + c.cosW) * 0.5f / a0, -(1.0f + c.cosW) / a0, (1.0f + c.cosW) * 0.5f / a0, -2.0f * c.cosW / a0,
            (1.0f - c.alpha) / a0};
}

SynthFilter SynthFilter::BandPass(float sampleRate, float centreHz, float q) {
    SynthFilter f = Pass();
    f.SetBandPass(sampleRate, centreHz, q);
    return f;
}

void SynthFilter::SetLowPass(float sampleRate, float cutoffHz, float q) {
    const Corner c = CornerOf(sampleRate, cutoffHz, q);
    const float a0 = 1.0f + c.alpha;
    b0_ = (1.0f - c.cosW) * 0.5f / a0;
    b1_ = (1.0f - c.cosW) / a0;
    b2_ = b0_;
    a1_ = -2.0f * c.cosW / a0;
    a2_ = (1.0f - c.alpha) / a0;
}

void SynthFilter::SetBandPass(float sampleRate, float centreHz, float q) {
    const Corner c = CornerOf(sampleRate, centreHz, q);
    const float a0 = 1.0f + c.alpha;
    // With alpha in the numerator, the gain at the centre comes to alpha / alpha = 1, and a higher
    // q just narrows the band around it.
    b0_ = c.alpha / a0;
    b1_ = 0.0f;
    b2_ = -c.alpha / a0;
    a1_ = -2.0f * c.cosW / a0;
    a2_ = (1.0f - c.alpha) / a0;
}

}  // namespace yc
