#include "game/assets/SynthVoice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"

namespace yc {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
// An exponential decay is 60 dB down after this many time constants (ln 1000).
constexpr float kSixtyDbTimeConstants = 6.9078f;
// A voice cut short fades over this long, so the cut is not heard as a click.
constexpr float kCutReleaseSeconds = 0.006f;
constexpr float kStringDampSeconds = 0.03f;
// A tone's filter corner, when the pitch or the envelope moves it, is retuned every this many frames:
// smooth enough, and far cheaper than every frame.
constexpr std::size_t kFilterUpdateFrames = 32;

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

// Where a sound lies in a piece, in frames: its first frame, how long it lasts, and how long its fade out is.
struct Span {
    std::size_t start, count, release;
};

class Framing {
public:
    Framing(int sampleRate, std::size_t pieceFrames) : rate_(static_cast<float>(sampleRate)), frames_(pieceFrames) {}

    // The frame a time falls on, clamped to the piece.
    std::size_t FrameAt(float seconds) const {
        const float frame = std::round(std::max(0.0f, seconds) * rate_);
        return std::min(frames_, static_cast<std::size_t>(frame));
    }
    // Frames from `start` until the given length or the piece's end, whichever is first.
    std::size_t FramesFrom(std::size_t start, float lengthSeconds) const {
        const auto wanted = static_cast<std::size_t>(std::max(0.0f, lengthSeconds) * rate_);
        return std::min(frames_ - std::min(start, frames_), wanted);
    }
    std::size_t Frames(float seconds) const { return static_cast<std::size_t>(seconds * rate_); }

    // A partial or noise burst: to its length with a short cut, else until it has died away.
    template <class Decaying>
    Span Of(const Decaying& d) const {
        const bool cut = d.lengthSeconds > 0.0f;
        const std::size_t start = FrameAt(d.startSeconds);
        const std::size_t count =
            FramesFrom(start, cut ? d.lengthSeconds : d.attackSeconds + d.decaySeconds * kSixtyDbTimeConstants);
        return {start, count, cut ? std::min(count, Frames(kCutReleaseSeconds)) : 0};
    }
    // A tone is held, then released with its own envelope.
    Span Of(const Synth::Tone& t) const {
        const std::size_t start = FrameAt(t.startSeconds);
        return {start, FramesFrom(start, t.lengthSeconds + t.releaseSeconds), 0};
    }
    // A string rings for its ring time, or is damped at its length.
    Span Of(const Synth::Pluck& p) const {
        const bool cut = p.lengthSeconds > 0.0f;
        const std::size_t start = FrameAt(p.startSeconds);
        const std::size_t count = FramesFrom(start, cut ? p.lengthSeconds : p.ringSeconds);
        return {start, count, std::min(count, Frames(cut ? kStringDampSeconds : 0.1f * p.ringSeconds))};
    }

private:
    float rate_;
    std::size_t frames_;
};

// One period of the string's delay line, at the least two samples.
std::size_t ExcitationFrames(const Synth::Pluck& p, float rate) {
    return static_cast<std::size_t>(std::max(2.0f, rate / p.hz));
}

}  // namespace

std::uint64_t SynthVoice::Draws(const Sound& sound, int sampleRate, std::size_t pieceFrames) {
    if (const auto* noise = std::get_if<Synth::Noise>(&sound))
        return Framing(sampleRate, pieceFrames).Of(*noise).count;  // one number a frame
    if (const auto* pluck = std::get_if<Synth::Pluck>(&sound))
        return ExcitationFrames(*pluck, static_cast<float>(sampleRate));
    return 0;
}

std::size_t SynthVoice::StartFrame(const Sound& sound, int sampleRate, std::size_t pieceFrames) {
    return std::visit([&](const auto& s) { return Framing(sampleRate, pieceFrames).FrameAt(s.startSeconds); }, sound);
}

SynthVoice::SynthVoice(const Sound& sound, int sampleRate, std::size_t pieceFrames, SynthRandom& random)
    : rate_(static_cast<float>(sampleRate)), state_(PartialState{}) {
    const Framing framing(sampleRate, pieceFrames);
    const float rate = rate_;
    std::visit(
        [&](const auto& s) {
            const Span span = framing.Of(s);
            start_ = span.start;
            count_ = span.count;
            release_ = span.release;
        },
        sound);

    if (const auto* p = std::get_if<Synth::Partial>(&sound)) {
        const bool glides = p->endHz > 0.0f;
        // A steady partial turns a unit phasor by a fixed angle each frame: much cheaper than sin().
        const float turn = kTwoPi * p->hz / rate;
        state_ = PartialState{.amplitude = p->amplitude,
                              .attackFrames = std::max(1.0f, p->attackSeconds * rate),
                              .decayPerFrame = std::exp(-1.0f / std::max(1.0f, p->decaySeconds * rate)),
                              .glidePerFrame = std::exp(-1.0f / std::max(1.0f, p->glideSeconds * rate)),
                              .baseHz = glides ? p->endHz : p->hz,
                              .turnCos = std::cos(turn),
                              .turnSin = std::sin(turn),
                              .glides = glides,
                              .hzAbove = glides ? p->hz - p->endHz : 0.0f};
    } else if (const auto* n = std::get_if<Synth::Noise>(&sound)) {
        state_ = NoiseState{.amplitude = n->amplitude,
                            .attackFrames = std::max(1.0f, n->attackSeconds * rate),
                            .decayPerFrame = std::exp(-1.0f / std::max(1.0f, n->decaySeconds * rate)),
                            .filter = MakeFilter(*n, rate),
                            .random = random};
        random.Skip(count_);
    } else if (const auto* t = std::get_if<Synth::Tone>(&sound)) {
        const bool glides = t->endHz > 0.0f;
        const bool wobbles = t->vibratoDepth > 0.0f;
        const bool filtered = t->cutoffHarmonic > 0.0f;
        SynthFilter filter = SynthFilter::Pass();
        if (filtered) filter.SetLowPass(rate, std::max(40.0f, t->hz * t->cutoffHarmonic), 0.9f);
        state_ = ToneState{.tone = *t,
                           .perAttackFrame = 1.0f / std::max(1.0f, t->attackSeconds * rate),
                           .heldFrames = std::max(1.0f, t->lengthSeconds * rate),
                           .perReleaseFrame = 1.0f / std::max(1.0f, t->releaseSeconds * rate),
                           .glidePerFrame = std::exp(-1.0f / std::max(1.0f, t->glideSeconds * rate)),
                           .vibratoStart = t->vibratoDelaySeconds * rate,
                           .perVibratoRampFrame = 1.0f / (0.2f * rate),
                           .glides = glides,
                           .wobbles = wobbles,
                           .filtered = filtered,
                           // A held pad keeps one setting.
                           .cornerMoves = filtered && (glides || wobbles || t->cutoffOpening > 0.0f),
                           .filter = filter,
                           .hzAbove = glides ? t->hz - t->endHz : 0.0f,
                           .baseHz = glides ? t->endHz : t->hz};
    } else {
        const auto& pluck = std::get<Synth::Pluck>(sound);
        const bool glides = pluck.endHz > 0.0f;
        const float lowestHz = std::max(20.0f, glides ? std::min(pluck.hz, pluck.endHz) : pluck.hz);
        PluckState s{.amplitude = pluck.amplitude,
                     .glidePerFrame = std::exp(-1.0f / std::max(1.0f, pluck.glideSeconds * rate)),
                     // One pass round the loop loses this much, so the fundamental is 60 dB down after ringSeconds.
                     .loss = std::pow(10.0f, -3.0f / (pluck.hz * std::max(0.01f, pluck.ringSeconds))),
                     .baseHz = glides ? pluck.endHz : pluck.hz,
                     .excitation = std::vector<float>(ExcitationFrames(pluck, rate)),
                     // The loop's averaging filter adds half a sample of delay (see Make).
                     .line = std::vector<float>(static_cast<std::size_t>(rate / lowestHz) + 4, 0.0f),
                     .hzAbove = glides ? pluck.hz - pluck.endHz : 0.0f};
        // The excitation is one period of coloured noise with its DC taken out, which would
        // otherwise circulate in the loop as a slow thump.
        const float smoothing = 0.08f + 0.92f * pluck.brightness * pluck.brightness;
        float coloured = 0.0f, mean = 0.0f;
        for (float& e : s.excitation) {
            coloured += smoothing * (random.Noise() - coloured);
            e = coloured;
            mean += coloured;
        }
        mean /= static_cast<float>(s.excitation.size());
        for (float& e : s.excitation) e -= mean;
        state_ = std::move(s);
    }
}

void SynthVoice::AddTo(std::span<float> out, std::size_t at) {
    const std::size_t next = start_ + made_;  // the piece's frame the voice makes next
    YC_ASSERT(next >= at, "a voice is made in order, without gaps");
    if (done() || next >= at + out.size()) return;
    const std::size_t frames = std::min(count_ - made_, at + out.size() - next);
    float* into = out.data() + (next - at);
    std::visit([&](auto& s) { Make(s, into, made_, made_ + frames); }, state_);
    made_ += frames;
}

// Each Make adds the voice's frames [from, to) into out, out[0] being frame `from`.

void SynthVoice::Make(PartialState& s, float* out, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        float envelope = static_cast<float>(i) / s.attackFrames;
        if (envelope >= 1.0f) envelope = s.level *= s.decayPerFrame;
        envelope *= ReleaseGain(i, count_, release_);
        float wave;
        if (s.glides) {
            wave = std::sin(kTwoPi * s.phase);
            s.phase += (s.baseHz + s.hzAbove) / rate_;
            s.phase -= std::floor(s.phase);
            s.hzAbove *= s.glidePerFrame;
        } else {
            wave = s.im;
            const float nextRe = s.re * s.turnCos - s.im * s.turnSin;
            s.im = s.re * s.turnSin + s.im * s.turnCos;
            s.re = nextRe;
            if ((i & 1023) == 1023) {  // rounding slowly grows or shrinks the phasor
                const float norm = 1.0f / std::sqrt(s.re * s.re + s.im * s.im);
                s.re *= norm;
                s.im *= norm;
            }
        }
        out[i - from] += s.amplitude * envelope * wave;
    }
}

void SynthVoice::Make(NoiseState& s, float* out, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        float envelope = static_cast<float>(i) / s.attackFrames;
        if (envelope >= 1.0f) envelope = s.level *= s.decayPerFrame;
        envelope *= ReleaseGain(i, count_, release_);
        out[i - from] += s.amplitude * envelope * s.filter.Process(s.random.Noise());
    }
}

void SynthVoice::Make(ToneState& s, float* out, std::size_t from, std::size_t to) {
    const Synth::Tone& t = s.tone;
    for (std::size_t i = from; i < to; ++i) {
        const float frame = static_cast<float>(i);
        float envelope = std::min(1.0f, frame * s.perAttackFrame);
        if (frame > s.heldFrames) envelope = std::max(0.0f, 1.0f - (frame - s.heldFrames) * s.perReleaseFrame);
        float hz = s.baseHz + s.hzAbove;
        s.hzAbove *= s.glidePerFrame;
        if (s.wobbles && frame > s.vibratoStart) {
            const float depth = t.vibratoDepth * std::min(1.0f, (frame - s.vibratoStart) * s.perVibratoRampFrame);
            hz *= 1.0f + depth * std::sin(kTwoPi * t.vibratoHz * frame / rate_);
        }
        const float step = std::min(0.5f, hz / rate_);
        float value = WaveAt(t.wave, s.phase, step, t.pulseWidth);
        s.phase += step;
        if (s.phase >= 1.0f) s.phase -= 1.0f;
        if (s.filtered) {
            if (s.cornerMoves && i % kFilterUpdateFrames == 0) {
                const float opening = 1.0f - t.cutoffOpening + t.cutoffOpening * envelope;
                s.filter.SetLowPass(rate_, std::max(40.0f, hz * t.cutoffHarmonic * opening), 0.9f);
            }
            value = s.filter.Process(value);
        }
        out[i - from] += t.amplitude * envelope * value;
    }
}

void SynthVoice::Make(PluckState& s, float* out, std::size_t from, std::size_t to) {
    const float size = static_cast<float>(s.line.size());
    for (std::size_t i = from; i < to; ++i) {
        const float delay = std::clamp(rate_ / (s.baseHz + s.hzAbove) - 0.5f, 1.0f, size - 2.0f);
        s.hzAbove *= s.glidePerFrame;
        float read = static_cast<float>(s.write) - delay;
        if (read < 0.0f) read += size;
        const auto older = static_cast<std::size_t>(read);
        const float frac = read - static_cast<float>(older);
        const std::size_t newer = older + 1 == s.line.size() ? 0 : older + 1;
        const float tap = s.line[older] * (1.0f - frac) + s.line[newer] * frac;
        const float input = i < s.excitation.size() ? s.excitation[i] : 0.0f;
        const float y = input + s.loss * 0.5f * (tap + s.previousTap);
        s.previousTap = tap;
        s.line[s.write] = y;
        if (++s.write == s.line.size()) s.write = 0;
        out[i - from] += s.amplitude * y * ReleaseGain(i, count_, release_);
    }
}

}  // namespace yc
