#include "game/assets/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/assets/SynthFilter.h"
#include "game/assets/SynthReverb.h"

namespace yc {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
// An exponential decay is 60 dB down after this many time constants (ln 1000).
constexpr float kSixtyDbTimeConstants = 6.9078f;
// A voice cut short fades over this long, so the cut is not heard as a click.
constexpr float kCutReleaseSeconds = 0.006f;
constexpr float kStringDampSeconds = 0.03f;

// Correction for the step of a saw or square at phase 0, spread over one sample either side;
// it removes most of the aliasing a plain stepped wave folds back into the audible range.
float PolyBlep(float phase, float step) {
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - step) {
        const float t = (phase - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float WaveAt(Synth::Wave wave, float phase, float step, float pulseWidth) {
    if (wave == Synth::Wave::Saw) return 2.0f * phase - 1.0f - PolyBlep(phase, step);
    float value = phase < pulseWidth ? 1.0f : -1.0f;
    value += PolyBlep(phase, step);
    value -= PolyBlep(std::fmod(phase + 1.0f - pulseWidth, 1.0f), step);
    return value - (2.0f * pulseWidth - 1.0f);  // a narrow pulse would otherwise carry DC
}

// Linear fade over the last `release` frames of `count`.
float ReleaseGain(std::size_t i, std::size_t count, std::size_t release) {
    if (release == 0 || i + release < count) return 1.0f;
    return static_cast<float>(count - i) / static_cast<float>(release);
}

SynthFilter MakeFilter(const Synth::Noise& n, float sampleRate) {
    switch (n.shape) {
        case Synth::Noise::Shape::LowPass:
            return SynthFilter::LowPass(sampleRate, n.hz, n.q);
        case Synth::Noise::Shape::HighPass:
            return SynthFilter::HighPass(sampleRate, n.hz, n.q);
        case Synth::Noise::Shape::BandPass:
            break;
    }
    return SynthFilter::BandPass(sampleRate, n.hz, n.q);
}

}  // namespace

Synth::Synth(int sampleRate, float seconds, std::uint64_t seed)
    : sampleRate_(sampleRate),
      samples_(static_cast<std::size_t>(std::max(0.0f, std::round(seconds * static_cast<float>(sampleRate)))), 0.0f),
      random_(seed) {}

float Synth::MidiToHz(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

std::size_t Synth::FrameAt(float seconds) const {
    const float frame = std::round(std::max(0.0f, seconds) * static_cast<float>(sampleRate_));
    return std::min(samples_.size(), static_cast<std::size_t>(frame));
}

std::size_t Synth::FramesFrom(std::size_t start, float lengthSeconds) const {
    const auto wanted = static_cast<std::size_t>(std::max(0.0f, lengthSeconds) * static_cast<float>(sampleRate_));
    return std::min(samples_.size() - std::min(start, samples_.size()), wanted);
}

void Synth::Add(const Partial& p) {
    const float rate = static_cast<float>(sampleRate_);
    const bool cut = p.lengthSeconds > 0.0f;
    const std::size_t start = FrameAt(p.startSeconds);
    const std::size_t count =
        FramesFrom(start, cut ? p.lengthSeconds : p.attackSeconds + p.decaySeconds * kSixtyDbTimeConstants);
    const std::size_t release = cut ? std::min(count, static_cast<std::size_t>(kCutReleaseSeconds * rate)) : 0;
    const float attackFrames = std::max(1.0f, p.attackSeconds * rate);
    const float decayPerFrame = std::exp(-1.0f / std::max(1.0f, p.decaySeconds * rate));
    const bool glides = p.endHz > 0.0f;
    const float glidePerFrame = std::exp(-1.0f / std::max(1.0f, p.glideSeconds * rate));

    float level = 1.0f;
    float hzAbove = glides ? p.hz - p.endHz : 0.0f;
    const float baseHz = glides ? p.endHz : p.hz;
    // A steady partial turns a unit phasor by a fixed angle each frame: much cheaper than sin().
    const float turn = kTwoPi * p.hz / rate;
    const float turnCos = std::cos(turn), turnSin = std::sin(turn);
    float re = 1.0f, im = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        float envelope = static_cast<float>(i) / attackFrames;
        if (envelope >= 1.0f) envelope = level *= decayPerFrame;
        envelope *= ReleaseGain(i, count, release);
        float wave;
        if (glides) {
            wave = std::sin(kTwoPi * phase);
            phase += (baseHz + hzAbove) / rate;
            phase -= std::floor(phase);
            hzAbove *= glidePerFrame;
        } else {
            wave = im;
            const float nextRe = re * turnCos - im * turnSin;
            im = re * turnSin + im * turnCos;
            re = nextRe;
            if ((i & 1023) == 1023) {  // rounding slowly grows or shrinks the phasor
                const float norm = 1.0f / std::sqrt(re * re + im * im);
                re *= norm;
                im *= norm;
            }
        }
        samples_[start + i] += p.amplitude * envelope * wave;
    }
}

void Synth::Add(const Noise& n) {
    const float rate = static_cast<float>(sampleRate_);
    const bool cut = n.lengthSeconds > 0.0f;
    const std::size_t start = FrameAt(n.startSeconds);
    const std::size_t count =
        FramesFrom(start, cut ? n.lengthSeconds : n.attackSeconds + n.decaySeconds * kSixtyDbTimeConstants);
    const std::size_t release = cut ? std::min(count, static_cast<std::size_t>(kCutReleaseSeconds * rate)) : 0;
    const float attackFrames = std::max(1.0f, n.attackSeconds * rate);
    const float decayPerFrame = std::exp(-1.0f / std::max(1.0f, n.decaySeconds * rate));
    SynthFilter filter = MakeFilter(n, rate);
    float level = 1.0f;
    for (std::size_t i = 0; i < count; ++i) {
        float envelope = static_cast<float>(i) / attackFrames;
        if (envelope >= 1.0f) envelope = level *= decayPerFrame;
        envelope *= ReleaseGain(i, count, release);
        samples_[start + i] += n.amplitude * envelope * filter.Process(random_.Noise());
    }
}

void Synth::Add(const Tone& t) {
    const float rate = static_cast<float>(sampleRate_);
    const std::size_t start = FrameAt(t.startSeconds);
    const std::size_t count = FramesFrom(start, t.lengthSeconds + t.releaseSeconds);
    const float perAttackFrame = 1.0f / std::max(1.0f, t.attackSeconds * rate);
    const float heldFrames = std::max(1.0f, t.lengthSeconds * rate);
    const float perReleaseFrame = 1.0f / std::max(1.0f, t.releaseSeconds * rate);
    const bool glides = t.endHz > 0.0f;
    const bool wobbles = t.vibratoDepth > 0.0f;
    const float glidePerFrame = std::exp(-1.0f / std::max(1.0f, t.glideSeconds * rate));
    const float vibratoStart = t.vibratoDelaySeconds * rate;
    const float perVibratoRampFrame = 1.0f / (0.2f * rate);
    const bool filtered = t.cutoffHarmonic > 0.0f;
    // The corner only needs retuning when the pitch or the envelope moves it, and then
    // every 32 frames is smooth enough; a held pad keeps one setting.
    const bool cornerMoves = filtered && (glides || wobbles || t.cutoffOpening > 0.0f);
    constexpr std::size_t kFilterUpdateFrames = 32;

    SynthFilter filter = SynthFilter::Pass();
    if (filtered) filter.SetLowPass(rate, std::max(40.0f, t.hz * t.cutoffHarmonic), 0.9f);
    float hzAbove = glides ? t.hz - t.endHz : 0.0f;
    const float baseHz = glides ? t.endHz : t.hz;
    float phase = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float frame = static_cast<float>(i);
        float envelope = std::min(1.0f, frame * perAttackFrame);
        if (frame > heldFrames) envelope = std::max(0.0f, 1.0f - (frame - heldFrames) * perReleaseFrame);
        float hz = baseHz + hzAbove;
        hzAbove *= glidePerFrame;
        if (wobbles && frame > vibratoStart) {
            const float depth = t.vibratoDepth * std::min(1.0f, (frame - vibratoStart) * perVibratoRampFrame);
            hz *= 1.0f + depth * std::sin(kTwoPi * t.vibratoHz * frame / rate);
        }
        const float step = std::min(0.5f, hz / rate);
        float value = WaveAt(t.wave, phase, step, t.pulseWidth);
        phase += step;
        if (phase >= 1.0f) phase -= 1.0f;
        if (filtered) {
            if (cornerMoves && i % kFilterUpdateFrames == 0) {
                const float opening = 1.0f - t.cutoffOpening + t.cutoffOpening * envelope;
                filter.SetLowPass(rate, std::max(40.0f, hz * t.cutoffHarmonic * opening), 0.9f);
            }
            value = filter.Process(value);
        }
        samples_[start + i] += t.amplitude * envelope * value;
    }
}

void Synth::Add(const Pluck& p) {
    const float rate = static_cast<float>(sampleRate_);
    const bool cut = p.lengthSeconds > 0.0f;
    const std::size_t start = FrameAt(p.startSeconds);
    const std::size_t count = FramesFrom(start, cut ? p.lengthSeconds : p.ringSeconds);
    const std::size_t release =
        std::min(count, static_cast<std::size_t>((cut ? kStringDampSeconds : 0.1f * p.ringSeconds) * rate));
    const bool glides = p.endHz > 0.0f;
    const float lowestHz = std::max(20.0f, glides ? std::min(p.hz, p.endHz) : p.hz);
    const float glidePerFrame = std::exp(-1.0f / std::max(1.0f, p.glideSeconds * rate));
    // One pass round the loop loses this much, so the fundamental is 60 dB down after ringSeconds.
    const float loss = std::pow(10.0f, -3.0f / (p.hz * std::max(0.01f, p.ringSeconds)));

    // The excitation is one period of coloured noise with its DC taken out, which would
    // otherwise circulate in the loop as a slow thump.
    std::vector<float> excitation(static_cast<std::size_t>(std::max(2.0f, rate / p.hz)));
    const float smoothing = 0.08f + 0.92f * p.brightness * p.brightness;
    float coloured = 0.0f, mean = 0.0f;
    for (float& e : excitation) {
        coloured += smoothing * (random_.Noise() - coloured);
        e = coloured;
        mean += coloured;
    }
    mean /= static_cast<float>(excitation.size());
    for (float& e : excitation) e -= mean;

    // The loop's averaging filter adds half a sample of delay, hence the 0.5 below.
    std::vector<float> line(static_cast<std::size_t>(rate / lowestHz) + 4, 0.0f);
    const float size = static_cast<float>(line.size());
    std::size_t write = 0;
    float previousTap = 0.0f;
    float hzAbove = glides ? p.hz - p.endHz : 0.0f;
    const float baseHz = glides ? p.endHz : p.hz;
    for (std::size_t i = 0; i < count; ++i) {
        const float delay = std::clamp(rate / (baseHz + hzAbove) - 0.5f, 1.0f, size - 2.0f);
        hzAbove *= glidePerFrame;
        float read = static_cast<float>(write) - delay;
        if (read < 0.0f) read += size;
        const auto older = static_cast<std::size_t>(read);
        const float frac = read - static_cast<float>(older);
        const std::size_t newer = older + 1 == line.size() ? 0 : older + 1;
        const float tap = line[older] * (1.0f - frac) + line[newer] * frac;
        const float input = i < excitation.size() ? excitation[i] : 0.0f;
        const float y = input + loss * 0.5f * (tap + previousTap);
        previousTap = tap;
        line[write] = y;
        if (++write == line.size()) write = 0;
        samples_[start + i] += p.amplitude * y * ReleaseGain(i, count, release);
    }
}

void Synth::Mix(std::span<const float> sound, float startSeconds, float gain) {
    const std::size_t start = FrameAt(startSeconds);
    const std::size_t count = std::min(sound.size(), samples_.size() - start);
    for (std::size_t i = 0; i < count; ++i) samples_[start + i] += gain * sound[i];
}

void Synth::AddReverb(float roomSize, float damping, float wet) {
    SynthReverb reverb(sampleRate_, roomSize, damping);
    std::array<float, 512> echoes;
    for (std::size_t at = 0; at < samples_.size(); at += echoes.size()) {
        const std::span<float> dry = std::span(samples_).subspan(at, std::min(echoes.size(), samples_.size() - at));
        reverb.Process(dry, echoes);
        for (std::size_t i = 0; i < dry.size(); ++i) dry[i] += wet * echoes[i];
    }
}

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
    for (std::size_t i = 0; i < fadeIn; ++i) samples_[i] *= raisedCosine(i, fadeIn);
    for (std::size_t i = 0; i < fadeOut; ++i) samples_[n - 1 - i] *= raisedCosine(i, fadeOut);

    float loudest = 0.0f;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0.0f) {
        const float gain = peak / loudest;
        for (float& s : samples_) s *= gain;
    }
    std::vector<float> finished = std::move(samples_);
    samples_.clear();
    return finished;
}

}  // namespace yc
