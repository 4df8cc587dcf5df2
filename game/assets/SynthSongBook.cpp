/*
 * Holds the music as text and settings and makes no sound itself. Chord and tune strings are
 * written once, and MakeScores arranges them into three scores, naming some strings in several
 * sections. Sections keep only views of the strings, so a change to one is heard wherever it is
 * named. Scores builds the list on its first call and hands out the same one afterwards.
 */
#include "game/assets/SynthSongBook.h"

namespace yc {
namespace {

using Bass = SynthSong::Bass;
using Drums = SynthSong::Drums;
using Section = SynthSong::Section;

// Meadow: G major, 84 beats a minute, a harp over soft bass and pad.
constexpr std::string_view kMeadowChordsA = "G | D | Em | C | G | D | C D | G";
// The two literals join into one string, so the bar line ending the first is what parts bar four
// from bar five. A bare note keeps the length before it: the first bar is 4 + 2 + 2 + 4 + 4 = 16
// sixteenths, the four beats of a bar.
constexpr std::string_view kMeadowTuneA =
    "D5:4 B4:2 A4 G4:4 B4 | A4:6 B4:2 A4:4 F#4 | G4:4 B4 E5:6 D5:2 | C5:4 B4:2 A4 G4:8 |"
    "D5:4 B4:2 D5 G5:4 F#5:2 E5 | D5:6 C5:2 B4:4 A4 | G4:4 E5 D5 C5:2 A4 | G4:12 r:4";
// The split seventh bar turns from Am to D after two beats, just where the tune below moves from
// E5 C5 to A4 F#4.
constexpr std::string_view kMeadowChordsB = "C | G | Am | Em | C | G | Am D | G";
constexpr std::string_view kMeadowTuneB =
    "E5:4 G5 E5:2 D5 C5:4 | D5:4 B4 G4:8 | A4:2 B4 C5:4 E5:6 D5:2 | B4:8 G4:4 E4 |"
    "C5:4 E5 G5:6 E5:2 | D5:4 B4:2 D5 G5:8 | E5:4 C5 A4 F#4 | G4:12 r:4";

// Tourney: A major, 126 beats a minute, a bright mandolin with drums and a bouncing bass.
constexpr std::string_view kTourneyChordsA = "A | D | E | A | F#m | D | E | E";
constexpr std::string_view kTourneyTuneA =
    "E5:2 E5 C#5 E5 A5:4 E5 | F#5:2 E5 D5 F#5 A5:6 r:2 | G#5:2 F#5 E5 B4 E5:4 G#5 | A5:6 E5:2 C#5:8 |"
    "C#5:2 C#5 F#5 C#5 A5:4 F#5 | D5:2 F#5 A5 F#5 D5:4 A4 | B4:2 C#5 D5 E5 G#5:4 B5 | E5:4 B4 E5 r";
constexpr std::string_view kTourneyChordsB = "D | E | C#m | F#m | D | E | A | A";
constexpr std::string_view kTourneyTuneB =
    "A4:4 D5:2 F#5 A5:4 F#5 | G#5:4 E5:2 B4 E5:8 | E5:2 G#5 C#6:4 B5:2 G#5 E5:4 | F#5:4 A5 C#5:8 |"
    "D5:2 E5 F#5 A5 F#5:4 D5 | E5:2 F#5 G#5 B5 G#5:4 E5 | A5:4 E5:2 C#5 E5 C#5 A4:4 | A4:8 r";

// The Old Keep: D dorian in three time, 96 beats a minute, a shawm over a drone.
constexpr std::string_view kKeepChordsA = "Dm | C | G | Dm | Dm | C | Am | Dm";
constexpr std::string_view kKeepTuneA =
    "D5:4 E5:2 F5 E5 D5 | C5:4 D5:2 E5 C5:4 | B4:4 D5:2 B4 G4:4 | A4:8 D5:4 |"
    "F5:4 E5:2 D5 A5:4 | G5:4 F5:2 E5 C5:4 | E5:2 D5 C5 B4 A4:4 | D5:12";
constexpr std::string_view kKeepChordsB = "F | C | Dm | Am | F | G | C | Dm";
constexpr std::string_view kKeepTuneB =
    "A5:4 G5:2 F5 A5:4 | G5:4 E5 C5 | F5:4 E5:2 D5 F5:4 | E5:8 r:4 |"
    "F5:2 G5 A5:4 C6 | B5:4 A5:2 G5 D5:4 | E5:4 C5:2 E5 G5 E5 | D5:8 r:4";

// Each gain belongs to the tempo, sections and seed beside it, so changing those calls for a new
// value from SynthSong::PeakGain. Designated fields must keep the order they are declared in, and
// those left out take the defaults in SynthSong.h.
std::vector<SynthSong::Score> MakeScores() {
    SynthSong::Score meadow{.name = "Meadow",
                            .beatsPerMinute = 84.0f,
                            .beatsPerBar = 4,
                            .tonic = 55,
                            .lead = SynthSong::Lead::Harp,
                            .seed = 0x4D454144,
                            .gain = 0.938527584f};
    // Two bars without a tune lead in, and two close after the main tune has come back with its
    // second voice. The 28 bars are 112 beats, or 80 seconds at this tempo.
    meadow.sections = {
        Section{.chords = "G | D", .pad = true, .arpeggio = true, .bass = Bass::Roots},
        Section{.chords = kMeadowChordsA, .melody = kMeadowTuneA, .pad = true, .bass = Bass::Roots},
        Section{.chords = kMeadowChordsB, .melody = kMeadowTuneB, .pad = true, .arpeggio = true, .bass = Bass::Roots},
        Section{.chords = kMeadowChordsA,
                .melody = kMeadowTuneA,
                .harmony = true,
                .pad = true,
                .arpeggio = true,
                .bass = Bass::Roots},
        Section{.chords = "C | G", .melody = "E5:6 D5:2 C5:4 A4 | B4:4 G4:12", .pad = true, .bass = Bass::Roots},
    };

    SynthSong::Score tourney{.name = "Tourney",
                             .beatsPerMinute = 126.0f,
                             .beatsPerBar = 4,
                             .tonic = 57,
                             .lead = SynthSong::Lead::Mandolin,
                             .seed = 0x544F5552,
                             .gain = 0.681660533f};
    // The one-bar section near the end puts F#5 E5 over D and G#5 B5 over E, leading into a last
    // held A without drums.
    tourney.sections = {
        Section{.chords = "A | D | E | A", .arpeggio = true, .bass = Bass::Bounce, .drums = Drums::Pop},
        Section{
            .chords = kTourneyChordsA, .melody = kTourneyTuneA, .pad = true, .bass = Bass::Bounce, .drums = Drums::Pop},
        Section{.chords = kTourneyChordsB,
                .melody = kTourneyTuneB,
                .pad = true,
                .arpeggio = true,
                .bass = Bass::Bounce,
                .drums = Drums::Pop},
        Section{.chords = kTourneyChordsA,
                .melody = kTourneyTuneA,
                .pad = true,
                .arpeggio = true,
                .bass = Bass::Bounce,
                .drums = Drums::Pop},
        Section{.chords = kTourneyChordsB,
                .melody = kTourneyTuneB,
                .harmony = true,
                .pad = true,
                .arpeggio = true,
                .bass = Bass::Bounce,
                .drums = Drums::Pop},
        Section{.chords = "D E", .melody = "F#5:4 E5 G#5 B5", .pad = true, .bass = Bass::Bounce, .drums = Drums::Pop},
        Section{.chords = "A", .melody = "A5:16", .pad = true, .bass = Bass::Roots},
    };

    // Tonic 62 is a D, as 62 % 12 = 2. Against the default major mode the third and seventh are a
    // semitone lower, giving F and C natural, while the 9 keeps the B natural that the tunes use.
    SynthSong::Score keep{.name = "OldKeep",
                          .beatsPerMinute = 96.0f,
                          .beatsPerBar = 3,
                          .tonic = 62,
                          .mode = {0, 2, 3, 5, 7, 9, 10},
                          .lead = SynthSong::Lead::Shawm,
                          .seed = 0x4B454550,
                          .gain = 1.21049976f};
    keep.sections = {
        Section{.chords = "Dm | C | Dm | Dm", .arpeggio = true, .drums = Drums::Tabor, .drone = true},
        Section{.chords = kKeepChordsA, .melody = kKeepTuneA, .drums = Drums::Tabor, .drone = true},
        Section{.chords = kKeepChordsA, .melody = kKeepTuneA, .arpeggio = true, .drums = Drums::Tabor, .drone = true},
        Section{.chords = kKeepChordsB, .melody = kKeepTuneB, .arpeggio = true, .drums = Drums::Tabor, .drone = true},
        Section{.chords = kKeepChordsA,
                .melody = kKeepTuneA,
                .harmony = true,
                .arpeggio = true,
                .drums = Drums::Tabor,
                .drone = true},
        Section{.chords = "C | Dm", .melody = "E5:4 D5 C5 | D5:12", .drone = true},
    };
    return {meadow, tourney, keep};
}

}  // namespace

// The static is made once, even if several threads make the first call together, and lasts until
// the program exits, so these scores outlive a stream as SynthSong::Stream requires.
const std::vector<SynthSong::Score>& SynthSongBook::Scores() {
    static const std::vector<SynthSong::Score> scores = MakeScores();
    return scores;
}

}  // namespace yc
