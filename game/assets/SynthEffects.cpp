#include "game/assets/SynthEffects.h"

#include <algorithm>
#include <cmath>

#include "game/assets/Synth.h"
#include "game/assets/SynthFilter.h"

namespace yc {
namespace {

using Shape = Synth::Noise::Shape;

// A struck metal rod: near-harmonic partials, the higher ones dying first.
void AddChime(Synth& s, float startSeconds, float hz, float amplitude, float decaySeconds) {
    struct Overtone {
        float ratio, level, decay;
    };
    constexpr Overtone kOvertones[] = {
        {1.0f, 1.0f, 1.0f}, {2.0f, 0.35f, 0.6f}, {3.0f, 0.2f, 0.4f}, {4.16f, 0.1f, 0.25f}};
    for (const Overtone& o : kOvertones)
        s.Add(Synth::Partial{.startSeconds = startSeconds,
                             .hz = hz * o.ratio,
                             .amplitude = amplitude * o.level,
                             .attackSeconds = 0.001f,
                             .decaySeconds = decaySeconds * o.decay});
}

// A small bell or glockenspiel bar: the inharmonic modes of a free bar ring on top of the note,
// which is what makes it sound brighter and more festive than a chime.
void AddBell(Synth& s, float startSeconds, float hz, float amplitude, float decaySeconds) {
    struct Mode {
        float ratio, level, decay;
    };
    constexpr Mode kModes[] = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.4f, 0.5f}, {2.76f, 0.5f, 0.45f}, {5.4f, 0.3f, 0.2f}};
    for (const Mode& m : kModes) {
        if (hz * m.ratio > 0.45f * static_cast<float>(s.sampleRate())) continue;
        s.Add(Synth::Partial{.startSeconds = startSeconds,
                             .hz = hz * m.ratio,
                             .amplitude = amplitude * m.level,
                             .attackSeconds = 0.0008f,
                             .decaySeconds = decaySeconds * m.decay});
    }
}

// Air torn by the arrow: band-passed noise that swells and fades while its centre falls,
// as the fletching passes the ear.
void AddWhoosh(Synth& s, float startSeconds, float lengthSeconds, float fromHz, float toHz, float q, float amplitude) {
    const float rate = static_cast<float>(s.sampleRate());
    const std::size_t start = s.FrameAt(startSeconds);
    const std::size_t count = std::min(s.samples().size() - start, static_cast<std::size_t>(lengthSeconds * rate));
    SynthFilter band = SynthFilter::BandPass(rate, fromHz, q);
    SynthFilter air = SynthFilter::BandPass(rate, 2.0f * fromHz, q);
    constexpr float kPeakAt = 0.3f;  // share of the whoosh spent swelling
    for (std::size_t i = 0; i < count; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(count);
        if (i % 16 == 0) {
            const float hz = fromHz * std::pow(toHz / fromHz, x);
            band.SetBandPass(rate, hz, q);
            air.SetBandPass(rate, 2.0f * hz, q);
        }
        const float swell = x < kPeakAt ? x / kPeakAt : (1.0f - x) / (1.0f - kPeakAt);
        const float noise = s.random().Noise();
        s.samples()[start + i] += amplitude * swell * swell * (band.Process(noise) + 0.4f * air.Process(noise));
    }
}

// A crowd clapping: each person claps at their own pace, joins in early and tires at their own
// time, so the sound thickens, holds and thins out like a real audience. Filtering noise for
// every single clap is most of the cost of a crowd, so claps come from a pool of distinct ones,
// each person using a few of them, which the ear cannot tell apart from fresh ones.
void AddApplause(Synth& s, int people, float lastClapSeconds) {
    SynthRandom& r = s.random();
    constexpr int kClapKinds = 24;
    constexpr int kKindsPerPerson = 3;
    std::vector<std::vector<float>> claps;
    for (int k = 0; k < kClapKinds; ++k) {
        Synth clap(s.sampleRate(), 0.06f, r.Next());
        clap.Add(Synth::Noise{.attackSeconds = 0.0006f,
                              .decaySeconds = r.Range(0.006f, 0.012f),
                              .shape = Shape::BandPass,
                              .hz = r.Range(800.0f, 2200.0f),
                              .q = r.Range(0.8f, 1.8f)});
        claps.emplace_back(clap.samples().begin(), clap.samples().end());
    }
    for (int p = 0; p < people; ++p) {
        const float pace = r.Range(3.2f, 5.5f);  // claps per second
        const float joins = r.Range(0.0f, 0.25f);
        const float stops = r.Range(0.55f, 1.0f) * lastClapSeconds;
        const float loudness = r.Range(0.4f, 1.0f);
        const int firstKind = r.Below(kClapKinds);
        for (float t = joins + r.Range(0.0f, 1.0f / pace); t < stops; t += r.Range(0.85f, 1.15f) / pace) {
            const float tiring = std::min(1.0f, (stops - t) / 0.6f + 0.3f);
            const int kind = (firstKind + r.Below(kKindsPerPerson)) % kClapKinds;
            s.Mix(claps[static_cast<std::size_t>(kind)], t, loudness * tiring * r.Range(0.7f, 1.0f));
        }
    }
    // The room: the blur of claps too far away to hear one by one.
    s.Add(Synth::Noise{.amplitude = 0.12f,
                       .attackSeconds = 0.25f,
                       .decaySeconds = lastClapSeconds * 0.35f,
                       .shape = Shape::BandPass,
                       .hz = 1400.0f,
                       .q = 0.5f});
}

// A "whoo!" from the crowd: a rising voice through the two formants of an "oo".
void AddCheer(Synth& s, float startSeconds, float hz, float lengthSeconds, float amplitude) {
    const int rate = s.sampleRate();
    Synth voice(rate, lengthSeconds + 0.2f, static_cast<std::uint64_t>(hz * 1000.0f));
    voice.Add(Synth::Tone{.hz = hz,
                          .amplitude = 1.0f,
                          .lengthSeconds = lengthSeconds * 0.6f,
                          .attackSeconds = 0.06f,
                          .releaseSeconds = lengthSeconds * 0.4f,
                          .vibratoHz = 6.0f,
                          .vibratoDepth = 0.02f,
                          .vibratoDelaySeconds = 0.05f,
                          .endHz = hz * 1.45f,
                          .glideSeconds = 0.12f});
    const float fr = static_cast<float>(rate);
    SynthFilter first = SynthFilter::BandPass(fr, 380.0f, 4.0f);
    SynthFilter second = SynthFilter::BandPass(fr, 950.0f, 5.0f);
    for (float& v : voice.samples()) v = first.Process(v) + 0.6f * second.Process(v);
    s.Mix(voice.samples(), startSeconds, amplitude);
}

void AddBrass(Synth& s, float startSeconds, float midi, float lengthSeconds, float amplitude) {
    s.Add(Synth::Tone{.startSeconds = startSeconds,
                      .hz = Synth::MidiToHz(midi),
                      .amplitude = amplitude,
                      .lengthSeconds = lengthSeconds,
                      .attackSeconds = 0.03f,
                      .releaseSeconds = 0.12f,
                      .wave = Synth::Wave::Saw,
                      .cutoffHarmonic = 7.0f,
                      .cutoffOpening = 0.7f,
                      .vibratoHz = 5.5f,
                      .vibratoDepth = 0.005f,
                      .vibratoDelaySeconds = 0.25f});
}

void AddClockTick(Synth& s, float startSeconds, float pitch) {
    s.Add(Synth::Partial{.startSeconds = startSeconds,
                         .hz = 2400.0f * pitch,
                         .amplitude = 0.6f,
                         .attackSeconds = 0.0003f,
                         .decaySeconds = 0.006f});
    s.Add(Synth::Partial{.startSeconds = startSeconds,
                         .hz = 3900.0f * pitch,
                         .amplitude = 0.3f,
                         .attackSeconds = 0.0003f,
                         .decaySeconds = 0.004f});
    s.Add(Synth::Partial{.startSeconds = startSeconds,
                         .hz = 820.0f * pitch,
                         .amplitude = 0.4f,
                         .attackSeconds = 0.0005f,
                         .decaySeconds = 0.012f});
    s.Add(Synth::Noise{.startSeconds = startSeconds,
                       .amplitude = 0.3f,
                       .attackSeconds = 0.0002f,
                       .decaySeconds = 0.0025f,
                       .shape = Shape::BandPass,
                       .hz = 3000.0f * pitch,
                       .q = 1.0f});
}

}  // namespace

std::vector<float> SynthEffects::UIButton(int sampleRate) {
    // A soft plastic "tok": a short falling blip over a breath of click.
    Synth s(sampleRate, 0.1f, 11);
    s.Add(Synth::Partial{.hz = 1400.0f,
                         .amplitude = 0.6f,
                         .attackSeconds = 0.0005f,
                         .decaySeconds = 0.01f,
                         .endHz = 1000.0f,
                         .glideSeconds = 0.01f});
    s.Add(Synth::Partial{.hz = 2600.0f, .amplitude = 0.2f, .attackSeconds = 0.0003f, .decaySeconds = 0.004f});
    s.Add(Synth::Noise{
        .amplitude = 0.3f, .attackSeconds = 0.0003f, .decaySeconds = 0.003f, .shape = Shape::LowPass, .hz = 4000.0f});
    return s.Finish(kPeak);
}

std::vector<float> SynthEffects::ArrowHitTarget(int sampleRate) {
    Synth s(sampleRate, 0.35f, 31);
    // The bale takes the blow: a deep thump falling in pitch.
    s.Add(Synth::Partial{.hz = 120.0f,
                         .amplitude = 1.0f,
                         .attackSeconds = 0.001f,
                         .decaySeconds = 0.06f,
                         .endHz = 55.0f,
                         .glideSeconds = 0.025f});
    // Straw giving way: a burst of mid noise, then the duller body of the bale.
    s.Add(Synth::Noise{.amplitude = 0.7f,
                       .attackSeconds = 0.0005f,
                       .decaySeconds = 0.03f,
                       .shape = Shape::BandPass,
                       .hz = 1400.0f,
                       .q = 0.8f});
    s.Add(Synth::Noise{
        .amplitude = 0.5f, .attackSeconds = 0.002f, .decaySeconds = 0.07f, .shape = Shape::LowPass, .hz = 700.0f});
    for (int i = 0; i < 10; ++i) {  // stalks snapping
        SynthRandom& r = s.random();
        s.Add(Synth::Noise{.startSeconds = r.Range(0.005f, 0.15f),
                           .amplitude = r.Range(0.05f, 0.2f),
                           .attackSeconds = 0.0002f,
                           .decaySeconds = 0.003f,
                           .shape = Shape::HighPass,
                           .hz = 2500.0f});
    }
    // The shaft shivers once it sticks.
    s.Add(Synth::Partial{
        .startSeconds = 0.005f, .hz = 260.0f, .amplitude = 0.12f, .attackSeconds = 0.004f, .decaySeconds = 0.09f});
    return s.Finish(kPeak, 0.002f, 0.03f);
}

std::vector<float> SynthEffects::ArrowHitGround(int sampleRate) {
    // Earth swallows the highs: everything here sits low.
    Synth s(sampleRate, 0.3f, 41);
    s.Add(Synth::Partial{.hz = 85.0f,
                         .amplitude = 1.0f,
                         .attackSeconds = 0.002f,
                         .decaySeconds = 0.05f,
                         .endHz = 45.0f,
                         .glideSeconds = 0.03f});
    s.Add(Synth::Noise{
        .amplitude = 0.8f, .attackSeconds = 0.001f, .decaySeconds = 0.045f, .shape = Shape::LowPass, .hz = 350.0f});
    s.Add(Synth::Noise{
        .amplitude = 0.25f, .attackSeconds = 0.001f, .decaySeconds = 0.015f, .shape = Shape::LowPass, .hz = 1200.0f});
    for (int i = 0; i < 5; ++i) {  // clods falling back
        SynthRandom& r = s.random();
        s.Add(Synth::Noise{.startSeconds = r.Range(0.02f, 0.12f),
                           .amplitude = r.Range(0.05f, 0.15f),
                           .attackSeconds = 0.001f,
                           .decaySeconds = 0.01f,
                           .shape = Shape::LowPass,
                           .hz = 600.0f});
    }
    return s.Finish(kPeak, 0.002f, 0.03f);
}

std::vector<float> SynthEffects::ArrowHitPole(int sampleRate) {
    // A knock on a wooden post: a few short inharmonic modes of the timber.
    Synth s(sampleRate, 0.35f, 51);
    struct Mode {
        float hz, level, decay;
    };
    constexpr Mode kWood[] = {
        {480.0f, 1.0f, 0.045f}, {1130.0f, 0.55f, 0.028f}, {1760.0f, 0.35f, 0.018f}, {2650.0f, 0.2f, 0.01f}};
    for (const Mode& m : kWood)
        s.Add(Synth::Partial{.hz = m.hz, .amplitude = m.level, .attackSeconds = 0.0005f, .decaySeconds = m.decay});
    s.Add(Synth::Noise{.amplitude = 0.4f,
                       .attackSeconds = 0.0002f,
                       .decaySeconds = 0.003f,
                       .shape = Shape::BandPass,
                       .hz = 2200.0f,
                       .q = 1.0f});
    // The arrow rattles against the post.
    s.Add(Synth::Partial{
        .startSeconds = 0.004f, .hz = 190.0f, .amplitude = 0.15f, .attackSeconds = 0.003f, .decaySeconds = 0.08f});
    return s.Finish(kPeak, 0.002f, 0.03f);
}

std::vector<float> SynthEffects::BowString(int sampleRate) {
    // The string twangs and slackens, so its pitch drops; the limbs add a low thrum.
    Synth s(sampleRate, 0.7f, 21);
    s.Add(Synth::Pluck{.hz = 196.0f,
                       .amplitude = 1.0f,
                       .ringSeconds = 0.7f,
                       .brightness = 0.85f,
                       .endHz = 150.0f,
                       .glideSeconds = 0.12f});
    s.Add(Synth::Partial{.hz = 95.0f,
                         .amplitude = 0.5f,
                         .attackSeconds = 0.002f,
                         .decaySeconds = 0.06f,
                         .endHz = 70.0f,
                         .glideSeconds = 0.05f});
    s.Add(Synth::Noise{
        .amplitude = 0.4f, .attackSeconds = 0.0003f, .decaySeconds = 0.004f, .shape = Shape::HighPass, .hz = 2500.0f});
    return s.Finish(kPeak, 0.002f, 0.05f);
}

std::vector<float> SynthEffects::ArrowShot(int sampleRate, int variant) {
    // The parameters of each release come from their own generator, so they vary between
    // variants but never between runs.
    SynthRandom pick(1000 + static_cast<std::uint64_t>(variant));
    const float snapHz = pick.Range(150.0f, 200.0f);
    const float ring = pick.Range(0.25f, 0.4f);
    const float whoosh = pick.Range(0.28f, 0.42f);
    const float fromHz = pick.Range(1800.0f, 2800.0f);
    const float toHz = pick.Range(450.0f, 800.0f);
    const float q = pick.Range(1.0f, 1.8f);
    // No longer than the sound itself: a release keeps a pool source busy for its whole length.
    constexpr float kWhooshStart = 0.015f;
    Synth s(sampleRate, std::max(ring, kWhooshStart + whoosh) + 0.02f, 2000 + static_cast<std::uint64_t>(variant));
    s.Add(Synth::Pluck{.hz = snapHz,
                       .amplitude = 0.7f,
                       .ringSeconds = ring,
                       .brightness = 0.9f,
                       .endHz = snapHz * 0.75f,
                       .glideSeconds = 0.04f});
    s.Add(Synth::Noise{
        .amplitude = 0.5f, .attackSeconds = 0.0002f, .decaySeconds = 0.003f, .shape = Shape::HighPass, .hz = 3000.0f});
    AddWhoosh(s, kWhooshStart, whoosh, fromHz, toHz, q, 1.6f);
    return s.Finish(kPeak, 0.002f, 0.04f);
}

std::vector<float> SynthEffects::HitTarget(int sampleRate) {
    // Two quick chimes a fifth apart: C6 then G6.
    Synth s(sampleRate, 1.8f, 61);
    AddChime(s, 0.0f, Synth::MidiToHz(84), 1.0f, 0.4f);
    AddChime(s, 0.07f, Synth::MidiToHz(91), 0.7f, 0.36f);
    s.AddReverb(0.5f, 0.5f, 0.25f);
    return s.Finish(kPeak, 0.002f, 0.15f);
}

std::vector<float> SynthEffects::HitBullsEye(int sampleRate) {
    // A bright bell triad climbing G6, B6, D7, with sparkle on top.
    Synth s(sampleRate, 2.2f, 71);
    AddBell(s, 0.0f, Synth::MidiToHz(91), 1.0f, 0.45f);
    AddBell(s, 0.06f, Synth::MidiToHz(95), 0.8f, 0.42f);
    AddBell(s, 0.12f, Synth::MidiToHz(98), 0.8f, 0.45f);
    for (int i = 0; i < 12; ++i) {
        SynthRandom& r = s.random();
        s.Add(Synth::Partial{.startSeconds = r.Range(0.1f, 0.6f),
                             .hz = r.Range(4500.0f, 8000.0f),
                             .amplitude = r.Range(0.06f, 0.15f),
                             .attackSeconds = 0.001f,
                             .decaySeconds = r.Range(0.03f, 0.07f)});
    }
    s.AddReverb(0.6f, 0.4f, 0.3f);
    return s.Finish(kPeak, 0.002f, 0.2f);
}

std::vector<float> SynthEffects::BonusOpen(int sampleRate) {
    // C major climbing two octaves, each note a little louder than the last.
    Synth s(sampleRate, 1.6f, 81);
    constexpr float kNotes[] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i) AddChime(s, 0.065f * i, Synth::MidiToHz(kNotes[i]), 0.6f + 0.08f * i, 0.25f);
    s.AddReverb(0.6f, 0.5f, 0.3f);
    return s.Finish(kPeak, 0.002f, 0.15f);
}

std::vector<float> SynthEffects::NewRecord(int sampleRate) {
    // Brass fanfare: three quick G's and a held C major chord, with a cymbal wash.
    Synth s(sampleRate, 2.3f, 91);
    for (int i = 0; i < 3; ++i) {
        AddBrass(s, 0.14f * i, 67, 0.1f, 0.6f);
        AddBrass(s, 0.14f * i, 64, 0.1f, 0.35f);
    }
    constexpr float kChord[] = {60, 72, 76, 79};
    for (float note : kChord) AddBrass(s, 0.42f, note, 1.25f, note == 72 ? 0.6f : 0.35f);
    s.Add(Synth::Noise{.startSeconds = 0.42f,
                       .amplitude = 0.07f,
                       .attackSeconds = 0.002f,
                       .decaySeconds = 0.5f,
                       .shape = Shape::HighPass,
                       .hz = 5000.0f});
    s.AddReverb(0.6f, 0.5f, 0.25f);
    return s.Finish(kPeak, 0.002f, 0.2f);
}

std::vector<float> SynthEffects::GameOver(int sampleRate) {
    // The sad trombone: three falling semitones, then a long note sagging with a wobble.
    Synth s(sampleRate, 2.8f, 101);
    constexpr float kSteps[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i)
        s.Add(Synth::Tone{.startSeconds = 0.4f * i,
                          .hz = Synth::MidiToHz(kSteps[i]),
                          .amplitude = 0.7f,
                          .lengthSeconds = 0.3f,
                          .attackSeconds = 0.05f,
                          .releaseSeconds = 0.08f,
                          .cutoffHarmonic = 4.0f,
                          .cutoffOpening = 0.8f});
    s.Add(Synth::Tone{.startSeconds = 1.2f,
                      .hz = Synth::MidiToHz(64),
                      .amplitude = 0.8f,
                      .lengthSeconds = 1.1f,
                      .attackSeconds = 0.06f,
                      .releaseSeconds = 0.15f,
                      .cutoffHarmonic = 4.0f,
                      .cutoffOpening = 0.8f,
                      .vibratoHz = 5.0f,
                      .vibratoDepth = 0.015f,
                      .vibratoDelaySeconds = 0.3f,
                      .endHz = Synth::MidiToHz(62.5f),
                      .glideSeconds = 0.6f});
    s.AddReverb(0.5f, 0.5f, 0.2f);
    return s.Finish(kPeak, 0.002f, 0.2f);
}

std::vector<float> SynthEffects::Applause(int sampleRate) {
    Synth s(sampleRate, 3.0f, 111);
    // No reverb: the blur under the claps already is the room, and a crowd needs no more.
    AddApplause(s, 16, 2.5f);
    return s.Finish(kPeak, 0.01f, 0.2f);
}

std::vector<float> SynthEffects::WonApplause(int sampleRate) {
    // A bigger crowd for longer, with cheers and whistles over it.
    Synth s(sampleRate, 4.0f, 121);
    AddApplause(s, 30, 3.4f);
    // Voices in the crowd, each a rising "whoo" of its own pitch and length.
    SynthRandom& r = s.random();
    for (int i = 0; i < 7; ++i)
        AddCheer(s, r.Range(0.1f, 2.3f), r.Range(260.0f, 480.0f), r.Range(0.45f, 0.85f), r.Range(0.5f, 0.8f));
    // A wolf whistle: up, then down.
    s.Add(Synth::Partial{.startSeconds = 0.7f,
                         .hz = 1800.0f,
                         .amplitude = 0.12f,
                         .attackSeconds = 0.02f,
                         .decaySeconds = 1.0f,
                         .lengthSeconds = 0.25f,
                         .endHz = 2800.0f,
                         .glideSeconds = 0.08f});
    s.Add(Synth::Partial{.startSeconds = 1.05f,
                         .hz = 2800.0f,
                         .amplitude = 0.12f,
                         .attackSeconds = 0.02f,
                         .decaySeconds = 0.6f,
                         .lengthSeconds = 0.45f,
                         .endHz = 1500.0f,
                         .glideSeconds = 0.2f});
    return s.Finish(kPeak, 0.01f, 0.25f);
}

std::vector<float> SynthEffects::Error(int sampleRate) {
    // Two blasts of a buzzer: a square and a slightly sharp saw beating against each other.
    Synth s(sampleRate, 0.55f, 131);
    for (float start : {0.0f, 0.25f}) {
        s.Add(Synth::Tone{.startSeconds = start,
                          .hz = 150.0f,
                          .amplitude = 0.6f,
                          .lengthSeconds = 0.17f,
                          .attackSeconds = 0.004f,
                          .releaseSeconds = 0.02f,
                          .wave = Synth::Wave::Square,
                          .cutoffHarmonic = 14.0f});
        s.Add(Synth::Tone{.startSeconds = start,
                          .hz = 157.0f,
                          .amplitude = 0.5f,
                          .lengthSeconds = 0.17f,
                          .attackSeconds = 0.004f,
                          .releaseSeconds = 0.02f,
                          .wave = Synth::Wave::Saw,
                          .cutoffHarmonic = 12.0f});
    }
    return s.Finish(kPeak, 0.002f, 0.03f);
}

std::vector<float> SynthEffects::Reward(int sampleRate) {
    // A coin: B5 jumping to a ringing E6, then sparkles.
    Synth s(sampleRate, 1.0f, 141);
    s.Add(Synth::Tone{.hz = Synth::MidiToHz(83),
                      .amplitude = 0.5f,
                      .lengthSeconds = 0.07f,
                      .attackSeconds = 0.002f,
                      .releaseSeconds = 0.01f,
                      .wave = Synth::Wave::Square,
                      .cutoffHarmonic = 6.0f});
    s.Add(Synth::Tone{.startSeconds = 0.075f,
                      .hz = Synth::MidiToHz(88),
                      .amplitude = 0.5f,
                      .lengthSeconds = 0.05f,
                      .attackSeconds = 0.002f,
                      .releaseSeconds = 0.45f,
                      .wave = Synth::Wave::Square,
                      .cutoffHarmonic = 6.0f});
    for (int i = 0; i < 10; ++i) {
        SynthRandom& r = s.random();
        s.Add(Synth::Partial{.startSeconds = r.Range(0.08f, 0.55f),
                             .hz = r.Range(2500.0f, 6000.0f),
                             .amplitude = r.Range(0.08f, 0.2f),
                             .attackSeconds = 0.001f,
                             .decaySeconds = r.Range(0.03f, 0.08f)});
    }
    s.AddReverb(0.4f, 0.5f, 0.2f);
    return s.Finish(kPeak, 0.002f, 0.1f);
}

std::vector<float> SynthEffects::ClockTicks(int sampleRate) {
    // Tick and a lower tock half a second apart; a little silence at each end lets it loop cleanly.
    Synth s(sampleRate, 1.0f, 151);
    AddClockTick(s, 0.005f, 1.0f);
    AddClockTick(s, 0.505f, 0.8f);
    return s.Finish(kPeak, 0.002f, 0.01f);
}

}  // namespace yc
