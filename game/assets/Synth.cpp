/*
 * Sums voices, ready-made sounds and reverb into one buffer of floats whose length is set at
 * construction. Times in seconds become frame positions clamped to that buffer, so late sounds are
 * cut rather than growing it. Voices share one random generator, so the order of calls shapes the
 * result. Reverb hears only what was added before it, and finishing comes last because it gives
 * the buffer away.
 */
#include "game/assets/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/assets/SynthReverb.h"
#include "game/assets/SynthVoice.h"

namespace yc {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

}  // namespace

// A negative length gives an empty buffer; 0.35 s at 44100 Hz gives 15435 frames.
Synth::Synth(int sampleRate, float seconds, std::uint64_t seed)
    : sampleRate_(sampleRate),
      samples_(static_cast<std::size_t>(std::max(0.0f, std::round(seconds * static_cast<float>(sampleRate)))), 0.0f),
      random_(seed) {}

// Note 69 is 440 Hz and 12 notes double it, so 84 gives 440 * 2^(15/12), about 1046.5 Hz.
float Synth::MidiToHz(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

std::size_t Synth::FrameAt(float seconds) const {
    const float frame = std::round(std::max(0.0f, seconds) * static_cast<float>(sampleRate_));
    // May equal the buffer size, one past the last frame, so callers can subtract it from the size
    // but must check before indexing.
    return std::min(samples_.size(), static_cast<std::size_t>(frame));
}

std::size_t Synth::FramesFrom(std::size_t start, float lengthSeconds) const {
    const auto wanted = static_cast<std::size_t>(std::max(0.0f, lengthSeconds) * static_cast<float>(sampleRate_));
    // Clamping start first keeps the unsigned subtraction from wrapping.
    return std::min(samples_.size() - std::min(start, samples_.size()), wanted);
}

// Each voice plays through the whole buffer at once, drawing its random numbers in the order it is added.
void Synth::Add(const Partial& p) { SynthVoice(p, sampleRate_, samples_.size(), random_).AddTo(samples_, 0); }
void Synth::Add(const Noise& n) { SynthVoice(n, sampleRate_, samples_.size(), random_).AddTo(samples_, 0); }
void Synth::Add(const Tone& t) { SynthVoice(t, sampleRate_, samples_.size(), random_).AddTo(samples_, 0); }
void Synth::Add(const Pluck& p) { SynthVoice(p, sampleRate_, samples_.size(), random_).AddTo(samples_, 0); }

void Synth::Mix(std::span<const float> sound, float startSeconds, float gain) {
    const std::size_t start = FrameAt(startSeconds);
    const std::size_t count = std::min(sound.size(), samples_.size() - start);
    for (std::size_t i = 0; i < count; ++i) samples_[start + i] += gain * sound[i];
}

void Synth::AddReverb(float roomSize, float damping, float wet) {
    // One reverb serves all blocks, so echoes carry over from each block to the next.
    SynthReverb reverb(sampleRate_, roomSize, damping);
    std::array<float, 512> echoes;
    for (std::size_t at = 0; at < samples_.size(); at += echoes.size()) {
        const std::span<float> dry = std::span(samples_).subspan(at, std::min(echoes.size(), samples_.size() - at));
        reverb.Process(dry, echoes);
        for (std::size_t i = 0; i < dry.size(); ++i) dry[i] += wet * echoes[i];
    }
}

// Keeps the length and the generator's state; random choices continue, not restart.
void Synth::Clear() { std::fill(samples_.begin(), samples_.end(), 0.0f); }

std::vector<float> Synth::Finish(float peak, float fadeInSeconds, float fadeOutSeconds) {
    // A one-pole high-pass at about 20 Hz: inaudible, but it stops a clip starting or
    // ending on an offset, which a player hears as a pop.
    const float pole = std::exp(-kTwoPi * 20.0f / static_cast<float>(sampleRate_));
    float previousIn = 0.0f, previousOut = 0.0f;
    for (float& s : samples_) {
        const float out = s - previousIn + pole * previousOut;
        previousIn = s;
        previousOut = out;
        s = out;
    }

    const std::size_t n = samples_.size();
    const std::size_t fadeIn = std::min(n, FramesFrom(0, fadeInSeconds));
    const std::size_t fadeOut = std::min(n, FramesFrom(0, fadeOutSeconds));
    auto raisedCosine = [](std::size_t i, std::size_t len) {
        return 0.5f - 0.5f * std::cos(3.14159265f * static_cast<float>(i) / static_cast<float>(len));
    };
    // Runs after the filter, whose output can begin or end off zero; the factor at i = 0 is 0,
    // silencing both end samples.
    for (std::size_t i = 0; i < fadeIn; ++i) samples_[i] *= raisedCosine(i, fadeIn);
    for (std::size_t i = 0; i < fadeOut; ++i) samples_[n - 1 - i] *= raisedCosine(i, fadeOut);

    // Measured after filter and fades, since both change the peak: loudest 1.6 with peak 0.8 gives
    // gain 0.5.
    float loudest = 0.0f;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0.0f) {
        const float gain = peak / loudest;
        for (float& s : samples_) s *= gain;
    }
    std::vector<float> finished = std::move(samples_);
    // A moved-from vector has unspecified contents, so this makes it definitely empty.
    samples_.clear();
    return finished;
}

}  // namespace yc
