#pragma once
// A mono sound being made. Voices are added at their start times into a buffer of fixed
// length (anything reaching past the end is cut off), then Finish() turns the buffer into
// the samples of a clip: no DC, soft ends, a set peak.
#include <cstdint>
#include <span>
#include <vector>

#include "game/assets/SynthRandom.h"

namespace yc {

class Synth {
public:
    enum class Wave { Saw, Square };

    // A sine partial with an attack and an exponential decay: the stuff of chimes, bells and thumps.
    struct Partial {
        float startSeconds = 0.0f;
        float hz = 440.0f;
        float amplitude = 1.0f;
        float attackSeconds = 0.002f;
        float decaySeconds = 0.3f;   // time constant: the level falls to 1/e this long after the attack
        float lengthSeconds = 0.0f;  // 0: until it is 60 dB down; otherwise cut with a short release
        float endHz = 0.0f;          // 0: steady; otherwise the pitch glides exponentially towards it
        float glideSeconds = 0.05f;  // time constant of that glide
    };

    // White noise through a filter, with an attack and an exponential decay.
    struct Noise {
        float startSeconds = 0.0f;
        float amplitude = 1.0f;
        float attackSeconds = 0.001f;
        float decaySeconds = 0.05f;
        float lengthSeconds = 0.0f;  // 0: until it is 60 dB down
        enum class Shape { LowPass, HighPass, BandPass } shape = Shape::BandPass;
        float hz = 1000.0f;  // corner or centre of the filter
        float q = 0.7071f;
    };

    // A band-limited saw or square held for lengthSeconds: brass, reeds, buzzers, drones.
    struct Tone {
        float startSeconds = 0.0f;
        float hz = 220.0f;
        float amplitude = 1.0f;
        float lengthSeconds = 0.5f;  // time the note is held; the release follows
        float attackSeconds = 0.01f;
        float releaseSeconds = 0.05f;
        Wave wave = Wave::Saw;
        float pulseWidth = 0.5f;      // share of the period a square spends high
        float cutoffHarmonic = 0.0f;  // low-pass corner as a multiple of hz; 0: unfiltered
        float cutoffOpening = 0.0f;   // 0..1: how far the corner follows the envelope (brass-like "wah")
        float vibratoHz = 0.0f;
        float vibratoDepth = 0.0f;  // share of the pitch, e.g. 0.01 is about a sixth of a semitone
        float vibratoDelaySeconds = 0.1f;
        float endHz = 0.0f;  // 0: steady; otherwise glides towards it over the note
        float glideSeconds = 0.3f;
    };

    // A plucked string (Karplus-Strong): a burst of noise circulating in a tuned delay line.
    struct Pluck {
        float startSeconds = 0.0f;
        float hz = 220.0f;
        float amplitude = 1.0f;
        float ringSeconds = 1.5f;    // time for the fundamental to fall by 60 dB
        float brightness = 0.7f;     // 0..1: the colour of the noise that excites the string
        float lengthSeconds = 0.0f;  // 0: rings for ringSeconds; otherwise damped then
        float endHz = 0.0f;          // 0: steady; otherwise the string slackens towards it
        float glideSeconds = 0.05f;
    };

    Synth(int sampleRate, float seconds, std::uint64_t seed);

    int sampleRate() const { return sampleRate_; }
    std::span<float> samples() { return samples_; }
    std::span<const float> samples() const { return samples_; }
    // The synth's own generator: recipes draw their random choices from it so that a sound is
    // the same every time it is made.
    SynthRandom& random() { return random_; }
    // The frame a time falls on, clamped to the buffer.
    std::size_t FrameAt(float seconds) const;

    void Add(const Partial& p);
    void Add(const Noise& n);
    void Add(const Tone& t);
    void Add(const Pluck& p);
    // Adds a finished sound at a start time, scaled by gain.
    void Mix(std::span<const float> sound, float startSeconds, float gain);
    // Mixes a reverberated copy of everything so far back in: wet is its level against the dry.
    void AddReverb(float roomSize, float damping, float wet);
    void Clear();

    // Removes DC, fades both ends and scales the loudest sample to peak (a silent buffer stays silent).
    // Hands the samples over and leaves the synth empty.
    std::vector<float> Finish(float peak, float fadeInSeconds = 0.002f, float fadeOutSeconds = 0.02f);

    static float MidiToHz(float midiNote);

private:
    // Frames from `start` until the given length or the buffer's end, whichever is first.
    std::size_t FramesFrom(std::size_t start, float lengthSeconds) const;

    int sampleRate_;
    std::vector<float> samples_;
    SynthRandom random_;
};

}  // namespace yc
