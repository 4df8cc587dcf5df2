#pragma once
// One sound of a piece (a partial, a noise burst, a tone or a plucked string) being played: it is made a
// stretch at a time into whatever buffer it is mixed into and keeps its state in between, so a piece made
// block by block comes out sample for sample as if it had been made in one go.
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "game/assets/Synth.h"
#include "game/assets/SynthFilter.h"
#include "game/assets/SynthRandom.h"

namespace yc {

class SynthVoice {
public:
    using Sound = std::variant<Synth::Partial, Synth::Noise, Synth::Tone, Synth::Pluck>;

    // The voice of sound in a piece `pieceFrames` frames long at sampleRate (Hz): it starts on the frame of
    // the sound's start time and is cut off at the piece's end. It takes its random numbers from random and
    // moves random on past every one of them (Draws), so voices made one after another from one generator
    // sound the same whether they are then played one after another or side by side.
    SynthVoice(const Sound& sound, int sampleRate, std::size_t pieceFrames, SynthRandom& random);

    // How many numbers the voice of sound takes from its generator.
    static std::uint64_t Draws(const Sound& sound, int sampleRate, std::size_t pieceFrames);
    // The frame of the piece the voice of sound starts on.
    static std::size_t StartFrame(const Sound& sound, int sampleRate, std::size_t pieceFrames);

    std::size_t startFrame() const { return start_; }
    bool done() const { return made_ == count_; }

    // Adds the voice into out, which holds frames [at, at + out.size()) of the piece. Each call must take
    // up where the last one left off (at most out.size() frames later), from before the voice starts.
    void AddTo(std::span<float> out, std::size_t at);

private:
    struct PartialState {
        float amplitude, attackFrames, decayPerFrame, glidePerFrame, baseHz, turnCos, turnSin;
        bool glides;
        float level = 1.0f, hzAbove, re = 1.0f, im = 0.0f, phase = 0.0f;
    };
    struct NoiseState {
        float amplitude, attackFrames, decayPerFrame;
        SynthFilter filter;
        SynthRandom random;
        float level = 1.0f;
    };
    struct ToneState {
        Synth::Tone tone;
        float perAttackFrame, heldFrames, perReleaseFrame, glidePerFrame, vibratoStart, perVibratoRampFrame;
        bool glides, wobbles, filtered, cornerMoves;
        SynthFilter filter;
        float hzAbove, baseHz, phase = 0.0f;
    };
    struct PluckState {
        float amplitude, glidePerFrame, loss, baseHz;
        std::vector<float> excitation, line;
        std::size_t write = 0;
        float previousTap = 0.0f, hzAbove;
    };

    void Make(PartialState& s, float* out, std::size_t from, std::size_t to);
    void Make(NoiseState& s, float* out, std::size_t from, std::size_t to);
    void Make(ToneState& s, float* out, std::size_t from, std::size_t to);
    void Make(PluckState& s, float* out, std::size_t from, std::size_t to);

    float rate_;
    std::size_t start_ = 0;    // in the piece
    std::size_t count_ = 0;    // frames the voice lasts
    std::size_t release_ = 0;  // its last frames fade out over this many
    std::size_t made_ = 0;     // frames made so far
    std::variant<PartialState, NoiseState, ToneState, PluckState> state_;
};

}  // namespace yc
