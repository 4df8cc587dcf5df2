#pragma once
// Makes a written-out piece of music into interleaved stereo samples: as a stream, block by block as it
// plays, or whole.
//
// A score is a list of sections, each a run of bars. Chords are written one group per bar,
// bars split by '|' ("G | D | Em C | G": the third bar holds Em then C, two beats each).
// A tune is written as notes with their length in sixteenths after a colon, bars again split
// by '|' ("D5:4 B4:2 A4 G4:8 | ..."); a note without a length keeps the previous one and "r"
// is a rest. Every bar of a tune must fill the bar exactly, and a tune has as many bars as the
// chords; a score breaking either rule is rejected with std::invalid_argument naming the bar.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioStream.h"

namespace yc {

class SynthSong {
public:
    enum class Lead { Harp, Mandolin, Shawm };
    enum class Bass { None, Roots, Bounce };
    enum class Drums { None, Pop, Tabor };

    struct Section {
        std::string_view chords;
        std::string_view melody = {};  // empty: no tune in this section
        bool harmony = false;          // a second voice a third below, in the key
        bool pad = false;              // held chords
        bool arpeggio = false;         // plucked broken chords in eighths
        Bass bass = Bass::None;
        Drums drums = Drums::None;
        bool drone = false;  // tonic and fifth held underneath, as on a hurdy-gurdy
    };

    struct Score {
        std::string_view name;
        float beatsPerMinute = 100.0f;
        int beatsPerBar = 4;
        int tonic = 60;                                 // MIDI note; only its pitch class matters
        std::array<int, 7> mode{0, 2, 4, 5, 7, 9, 11};  // semitones above the tonic
        Lead lead = Lead::Harp;
        std::vector<Section> sections = {};
        std::uint64_t seed = 1;
        // The level of the whole mix, set before any of it is made so a stream can play its first block
        // at once: the score's PeakGain, so its loudest sample comes out at kPeak.
        float gain = 1.0f;
    };

    static constexpr float kPeak = 0.7f;
    // The first bar starts this late, so even a drum on the first beat rises from silence.
    static constexpr float kLeadInSeconds = 0.05f;
    // After the last bar the sound dies away for this long, so a track ends (and loops) on silence.
    static constexpr float kTailSeconds = 2.0f;

    static float LengthSeconds(const Score& score);
    static std::size_t Frames(const Score& score, int sampleRate);

    // The track made as it is read, at the score's gain; the score must outlive the stream. The score is
    // arranged when the stream is made, which throws std::invalid_argument as Render does.
    static std::unique_ptr<AudioStream> Stream(const Score& score, int sampleRate);
    // The whole track at once, levelled by its own loudest sample to kPeak whatever the score's gain: what
    // a stream of a score with the right gain must sound like.
    static std::vector<float> Render(const Score& score, int sampleRate);
    // The gain that brings the score's loudest sample to kPeak (made whole to find it, so a few hundred
    // milliseconds for a track): what the song book writes into each score.
    static float PeakGain(const Score& score, int sampleRate);
};

}  // namespace yc
