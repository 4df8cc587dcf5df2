#pragma once
// A two-pole, two-zero filter (the usual "biquad") for shaping noise and tones.
// Frequencies are in Hz and must lie below half the sample rate; q is the resonance
// (0.707 is flat, higher rings).

namespace yc {

class SynthFilter {
public:
    // Lets the signal through unchanged.
    static SynthFilter Pass();
    static SynthFilter LowPass(float sampleRate, float cutoffHz, float q = 0.7071f);
    static SynthFilter HighPass(float sampleRate, float cutoffHz, float q = 0.7071f);
    // Peak gain 1 at the centre, whatever the q.
    static SynthFilter BandPass(float sampleRate, float centreHz, float q);

    // Moves the corner while keeping the state, so a sweep has no clicks.
    void SetLowPass(float sampleRate, float cutoffHz, float q = 0.7071f);
    void SetBandPass(float sampleRate, float centreHz, float q);

    float Process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    SynthFilter(float b0, float b1, float b2, float a1, float a2) : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}

    float b0_, b1_, b2_, a1_, a2_;
    float z1_ = 0.0f, z2_ = 0.0f;
};

}  // namespace yc
