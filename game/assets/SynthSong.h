#pragma once
// Renders a written-out piece of music to interleaved stereo samples.
//
// A score is a list of sections, each a run of bars. Chords are written one group per bar,
// bars split by '|' ("G | D | Em C | G": the third bar holds Em then C, two beats each).
// A tune is written as notes with their length in sixteenths after a colon, bars again split
// by '|' ("D5:4 B4:2 A4 G4:8 | ..."); a note without a length keeps the previous one and "r"
// is a rest. Every bar of a tune must fill the bar exactly, and a tune has as many bars as the
// chords; a score breaking either rule is rejected with std::invalid_argument naming the bar.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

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
    };

    static constexpr float kPeak = 0.7f;
    // The first bar starts this late, so even a drum on the first beat rises from silence.
    static constexpr float kLeadInSeconds = 0.05f;
    // After the last bar the sound dies away for this long, so a track ends (and loops) on silence.
    static constexpr float kTailSeconds = 2.0f;

    static float LengthSeconds(const Score& score);
    static std::vector<float> Render(const Score& score, int sampleRate);
};

}  // namespace yc
