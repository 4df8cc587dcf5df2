#pragma once
// A piece of music made as it is read, a block at a time: each part's sounds start on their frames and play
// on from block to block, into the part's place in the stereo mix and its share of the room, with a level
// set before the first block. What comes out is, sample for sample, what making the whole piece at once
// would give at the same level. Made and read on one thread at a time.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/AudioStream.h"
#include "game/assets/SynthRandom.h"
#include "game/assets/SynthReverb.h"
#include "game/assets/SynthVoice.h"

namespace yc {

class SynthSongStream final : public AudioStream {
public:
    // One instrument: its sounds in the order they are played into its bus, and where the bus goes.
    struct Part {
        std::vector<SynthVoice::Sound> sounds = {};
        float gain = 1.0f;
        float pan = 0.0f;   // -1 left .. 1 right
        float send = 0.0f;  // the level of the part into the room
    };
    struct Piece {
        std::vector<Part> parts = {};  // mixed in this order
        int sampleRate = 0;
        std::size_t frames = 0;
        std::uint64_t seed = 1;       // of the random numbers the sounds draw, in order, part after part
        float gain = 1.0f;            // linear, on the whole mix
        float fadeOutSeconds = 0.0f;  // the end of the piece fades to silence over this long
    };

    explicit SynthSongStream(Piece piece);

    // Interleaved stereo.
    int Read(std::span<float> out) override;

private:
    static constexpr std::size_t kChunkFrames = 512;

    struct Playing {
        std::size_t sound;  // index in the part
        SynthVoice voice;
    };
    // A part as it plays: which of its sounds have started, and the voices still sounding, in part order
    // so every sample adds them up in the same order as a whole-piece render does.
    struct PartPlayer {
        std::vector<SynthRandom> randoms = {};      // each sound's generator, as it is when the sound starts
        std::vector<std::size_t> startFrames = {};  // each sound's
        std::vector<std::size_t> byStart = {};      // the sounds in order of their start frames
        std::size_t started = 0;                    // of byStart
        std::vector<Playing> playing = {};
        float left, right, send;
    };

    void MakeChunk(std::span<float> stereo);
    // Starts the part's sounds that start before untilFrame.
    void StartVoices(PartPlayer& player, const Part& part, std::size_t untilFrame);

    Piece piece_;
    std::vector<PartPlayer> players_;
    SynthReverb leftRoom_, rightRoom_;
    std::size_t at_ = 0;  // the next frame to make
    std::size_t fadeInFrames_, fadeOutFrames_;
    std::array<float, kChunkFrames> bus_{}, send_{}, leftWet_{}, rightWet_{};
};

}  // namespace yc
