/*
 * Turns a written score into sound in two stages. Arranger parses the chord and tune text bar by
 * bar into timed events, and the Play functions turn those events into plucks, tones, partials and
 * noises. Orchestrate runs both stages and packs the result into a piece of seven parts with their
 * own gain, pan and send. Stream hands that piece over to be played as it stands, while Render and
 * PeakGain first read the whole track at a gain of 1 to find its loudest sample. A malformed score
 * throws std::invalid_argument while it is being arranged.
 */
#include "game/assets/SynthSong.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string>

#include "game/assets/Synth.h"
#include "game/assets/SynthSongStream.h"
#include "game/assets/SynthVoice.h"

namespace yc {
namespace {

// The time grid of the whole score: a bar of 4 beats has 16 slots, one of 3 beats has 12.
constexpr int kSixteenthsPerBeat = 4;

// Start times count from the beginning of the track, so they include the lead-in. velocity is a
// factor of at most 1 that the instruments multiply into their amplitudes.
struct Note {
    float startSeconds, lengthSeconds;
    int midi;
    float velocity;
};

// A plain major or minor triad. The defaulted equality is what AppendSpan uses to decide whether a
// held sound carries on.
struct Chord {
    int root;  // pitch class, 0 = C
    bool minor;
    bool operator==(const Chord&) const = default;
};

struct ChordSpan {
    float startSeconds, lengthSeconds;
    Chord chord;
    float EndSeconds() const { return startSeconds + lengthSeconds; }
};

enum class Hit { Kick, Snare, Hat, Tabor, Jingle };

struct Beat {
    float startSeconds;
    Hit hit;
    float velocity;
};

// Everything a score asks for, as timed events per instrument.
struct Arrangement {
    // lead and harmony hold one entry per note, while pad and drone hold joined spans. beats is
    // not sorted by time: within a bar, the Pop style adds its hats first and then goes back for
    // kicks and snares.
    std::vector<Note> lead, harmony, arpeggio, bass;
    std::vector<ChordSpan> pad, drone;
    std::vector<Beat> beats;
};

// Marked noreturn so the parsers can call it in the middle of a check and carry on below as if the
// input were good.
[[noreturn]] void Reject(const SynthSong::Score& score, const std::string& what) {
    throw std::invalid_argument("music \"" + std::string(score.name) + "\": " + what);
}

// Strips spaces and nothing else, so a tab or line break stays in the piece and fails later as
// part of a chord or note. The early return is needed because substr() throws when asked to start
// at npos.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Pieces between separators, trimmed; with `keepEmpty` false, blank pieces are dropped.
std::vector<std::string_view> Split(std::string_view text, char separator, bool keepEmpty) {
    // The pieces are views into the caller's text, which must outlive them. With keepEmpty, "C||G"
    // gives three pieces and an empty text gives one blank piece, so a section without chords
    // counts as one bar, which ArrangeChords then rejects.
    std::vector<std::string_view> pieces;
    while (true) {
        const auto at = text.find(separator);
        const std::string_view piece = Trimmed(text.substr(0, at));
        if (keepEmpty || !piece.empty()) pieces.push_back(piece);
        if (at == std::string_view::npos) return pieces;
        text.remove_prefix(at + 1);
    }
}

// "C", "F#", "Bb" at the front of text: the pitch class, and how many characters it used (0: none).
std::pair<int, std::size_t> PitchClassAt(std::string_view text) {
    constexpr int kNatural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') return {0, 0};
    int pc = kNatural[text[0] - 'A'];
    // A flat adds 11 instead of subtracting 1, which keeps the remainder from going negative: "Bb"
    // is (11 + 11) % 12 = 10.
    if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) return {(pc + (text[1] == '#' ? 1 : 11)) % 12, 2};
    return {pc, 1};
}

// Whatever follows the root must be nothing or a lone "m": "F#m" becomes {6, true}, while "C7" is
// rejected.
Chord ParseChord(const SynthSong::Score& score, std::string_view symbol) {
    const auto [pc, used] = PitchClassAt(symbol);
    const std::string_view quality = symbol.substr(used);
    if (used == 0 || (quality != "" && quality != "m")) Reject(score, "unknown chord \"" + std::string(symbol) + "\"");
    return {pc, quality == "m"};
}

struct Written {
    int midi;  // -1: a rest
    int sixteenths;
};

// A token is a pitch with an octave digit, or "r" for a rest, optionally followed by a colon and a
// length in sixteenths. The length is written back to lastSixteenths, so in "C4:8 D4" both notes
// last 8. Rests pass their length on in the same way.
Written ParseNote(const SynthSong::Score& score, std::string_view token, int& lastSixteenths) {
    const auto colon = token.find(':');
    const std::string_view pitch = token.substr(0, colon);
    if (colon != std::string_view::npos) {
        const std::string_view length = token.substr(colon + 1);
        const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), lastSixteenths);
        // The end pointer must reach the end of the text, or "C4:4x" would pass as 4. A bare colon
        // fails too, because from_chars finds no digits.
        if (error != std::errc{} || end != length.data() + length.size() || lastSixteenths <= 0)
            Reject(score, "bad length in \"" + std::string(token) + "\"");
    }
    if (pitch == "r") return {-1, lastSixteenths};
    const auto [pc, used] = PitchClassAt(pitch);
    // Testing used first keeps pitch[used] from being read on an empty pitch, and the size test
    // leaves room for exactly one octave digit.
    if (used == 0 || pitch.size() != used + 1 || pitch[used] < '0' || pitch[used] > '8')
        Reject(score, "bad note \"" + std::string(token) + "\"");
    // Octave 4 holds middle C: "C4" is 12 * (4 + 1) + 0 = 60 and "A4" is 69.
    return {12 * (pitch[used] - '0' + 1) + pc, lastSixteenths};
}

// Rounds down where plain C++ division rounds towards zero: FloorDiv(-1, 12) is -1, not 0. This
// keeps the remainders taken in StepsBelow between 0 and b - 1 for notes below the tonic. b must
// be positive.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The note `steps` degrees of the key below `midi`; a note outside the key drops a minor third.
int StepsBelow(const SynthSong::Score& score, int midi, int steps) {
    // Counts in scale degrees, seven to the octave, so mode must hold seven semitone offsets. With
    // tonic 0 and a major scale, 60 is octave 5, degree 0; two steps down gives 0 - 2 + 35 = 33,
    // which is octave 4, degree 5, or 48 + 9 = 57.
    const int rel = midi - score.tonic;
    const int octave = FloorDiv(rel, 12);
    const auto degreeIt = std::find(score.mode.begin(), score.mode.end(), rel - 12 * octave);
    if (degreeIt == score.mode.end()) return midi - 3;
    const int degree = static_cast<int>(degreeIt - score.mode.begin()) - steps + 7 * octave;
    const int newOctave = FloorDiv(degree, 7);
    return score.tonic + 12 * newOctave + score.mode[static_cast<std::size_t>(degree - 7 * newOctave)];
}

// The pitch class `pc` placed in [low, low + 12).
int InRange(int pc, int low) { return low + ((pc - low) % 12 + 12) % 12; }

// Extends the last span when the same chord carries straight on, so held sounds are not re-struck.
void AppendSpan(std::vector<ChordSpan>& spans, const ChordSpan& next) {
    // Looks at the last span alone, so spans must arrive in time order. The tolerance of a
    // millisecond absorbs float rounding, since one side is a sum of lengths and the other is
    // worked out from the bar number. A gap, such as a section without this sound, starts a new
    // span.
    if (!spans.empty() && spans.back().chord == next.chord &&
        std::fabs(spans.back().EndSeconds() - next.startSeconds) < 1e-3f) {
        spans.back().lengthSeconds += next.lengthSeconds;
        return;
    }
    spans.push_back(next);
}

// Walks the score once and collects its events. All jitter and velocity come from one seeded
// generator, so the order of the calls is part of the result: an extra draw anywhere changes the
// timing and loudness of what follows. It keeps a reference to the score, which must outlive it.
class Arranger {
public:
    // At 120 beats per minute a sixteenth lasts 60 / 120 / 4 = 0.125 seconds.
    explicit Arranger(const SynthSong::Score& score)
        : score_(score),
          random_(score.seed),
          sixteenth_(60.0f / score.beatsPerMinute / kSixteenthsPerBeat),
          barSixteenths_(score.beatsPerBar * kSixteenthsPerBeat) {}

    // Good for one call, as the collected events are moved out at the end. The bar number runs on
    // across sections, because both the start times and the drum pattern depend on it.
    Arrangement Arrange() {
        int bar = 0;
        for (const SynthSong::Section& section : score_.sections) {
            const std::vector<std::string_view> chordBars = Split(section.chords, '|', true);
            // An empty melody means the section has no tune. It has to be caught before Split,
            // which would return one blank bar and trip the bar count check below.
            const std::vector<std::string_view> tuneBars =
                section.melody.empty() ? std::vector<std::string_view>{} : Split(section.melody, '|', true);
            if (!tuneBars.empty() && tuneBars.size() != chordBars.size())
                Reject(score_, "bar " + std::to_string(bar + 1) + ": the tune has " + std::to_string(tuneBars.size()) +
                                   " bars, the chords " + std::to_string(chordBars.size()));
            for (std::size_t i = 0; i < chordBars.size(); ++i, ++bar) {
                ArrangeChords(section, bar, chordBars[i]);
                if (!tuneBars.empty()) ArrangeTune(section, bar, tuneBars[i]);
                ArrangeDrums(section.drums, bar);
            }
        }
        return std::move(arrangement_);
    }

private:
    // Computes each time from the bar number instead of adding up lengths, so rounding does not
    // build up over a long track. At 120 beats per minute in 4/4, bar 2, sixteenth 4 falls (32 +
    // 4) * 0.125 = 4.5 seconds after the lead-in.
    float TimeOf(int bar, int sixteenth) const {
        return SynthSong::kLeadInSeconds + static_cast<float>(bar * barSixteenths_ + sixteenth) * sixteenth_;
    }
    // Players are never exactly on the grid; a few milliseconds either way makes it breathe.
    float Humanised(float seconds, float jitterSeconds) {
        return std::max(0.0f, seconds + random_.Range(-jitterSeconds, jitterSeconds));
    }
    // Beat one leans a little, the rest vary slightly.
    float VelocityAt(int sixteenth) {
        // Expects the position within the bar. A note off the beat ends up between 0.72 and 0.8,
        // the first of the bar between 0.9 and 1.
        return (sixteenth == 0 ? 1.0f : sixteenth % kSixteenthsPerBeat == 0 ? 0.9f : 0.8f) * random_.Range(0.9f, 1.0f);
    }

    void ArrangeChords(const SynthSong::Section& section, int bar, std::string_view symbols) {
        const std::vector<std::string_view> chords = Split(symbols, ' ', false);
        // Chords share a bar equally in whole sixteenths: a bar of 16 can take 1, 2, 4, 8 or 16 of
        // them, but not 3. Testing for an empty bar first avoids a remainder by zero.
        if (chords.empty() || barSixteenths_ % static_cast<int>(chords.size()) != 0)
            Reject(score_, "bar " + std::to_string(bar + 1) + " cannot share its beats among its chords");
        const int each = barSixteenths_ / static_cast<int>(chords.size());
        for (std::size_t i = 0; i < chords.size(); ++i) {
            const Chord chord = ParseChord(score_, chords[i]);
            const int from = static_cast<int>(i) * each;
            const ChordSpan span{TimeOf(bar, from), static_cast<float>(each) * sixteenth_, chord};
            if (section.pad) AppendSpan(arrangement_.pad, span);
            // The drone ignores the harmony, so its spans all carry the same default chord. That
            // lets AppendSpan join them into one long sound through chord changes; PlayDrone takes
            // the pitches from the tonic.
            if (section.drone) AppendSpan(arrangement_.drone, {span.startSeconds, span.lengthSeconds, Chord{}});
            if (section.arpeggio) ArrangeArpeggio(chord, bar, from, each);
            ArrangeBass(section.bass, chord, bar, from, each);
        }
    }

    void ArrangeArpeggio(Chord chord, int bar, int from, int length) {
        // Places the root in 45 to 56, then climbs to the fifth and to the third an octave up (12
        // + 3 or 12 + 4) before falling back to the fifth. The figure starts afresh with every
        // chord.
        const int root = InRange(chord.root, 45);
        const int pattern[] = {root, root + 7, root + (chord.minor ? 15 : 16), root + 7};
        for (int s = 0; s < length; s += 2) {
            const int note = pattern[static_cast<std::size_t>((s / 2) % 4)];
            // Values in braces are evaluated left to right, so the timing is drawn before the
            // velocity with any compiler. Swapping the two would change the whole track.
            arrangement_.arpeggio.push_back(
                {Humanised(TimeOf(bar, from + s), 0.006f), 2.0f * sixteenth_, note, VelocityAt(from + s)});
        }
    }

    void ArrangeBass(SynthSong::Bass style, Chord chord, int bar, int from, int length) {
        const int root = InRange(chord.root, 36);
        // Bass notes stay exactly on the grid, unlike the other struck parts; just their velocity
        // varies. shorten trims the sounding length and leaves the slot as it is: 0.95 nearly
        // joins the notes, 0.7 leaves them detached.
        auto add = [&](int at, int sixteenths, int midi, float shorten) {
            arrangement_.bass.push_back({TimeOf(bar, from + at), shorten * static_cast<float>(sixteenths) * sixteenth_,
                                         midi, VelocityAt(from + at)});
        };
        switch (style) {
            case SynthSong::Bass::None:
                return;
            case SynthSong::Bass::Roots:
                // Root and fifth on the strong beats of a long chord; just the root on a short one.
                if (length >= 16) {
                    add(0, length / 2, root, 0.95f);
                    add(length / 2, length / 2, root + 7, 0.95f);
                } else {
                    add(0, length, root, 0.95f);
                }
                return;
            case SynthSong::Bass::Bounce: {
                // Eight eighth notes, enough for one chord held through a 4/4 bar, with the octave
                // at the halfway point. A chord of 8 sixteenths gets just the first four: root,
                // root, fifth, root.
                constexpr int kSteps[] = {0, 0, 7, 0, 12, 0, 7, 0};
                for (int s = 0; s < length; s += 2) add(s, 2, root + kSteps[(s / 2) % 8], 0.7f);
                return;
            }
        }
    }

    // Lays the notes of one bar end to end, with `at` as the position in sixteenths. Rests add no
    // event but move the position on.
    void ArrangeTune(const SynthSong::Section& section, int bar, std::string_view notes) {
        int at = 0;
        for (std::string_view token : Split(notes, ' ', false)) {
            // The remembered length belongs to the arranger, so it carries over bar lines and
            // section changes. Giving one note a new length also changes the unmarked notes after
            // it, even in later bars.
            const Written w = ParseNote(score_, token, lastSixteenths_);
            if (w.midi >= 0) {
                const float start = Humanised(TimeOf(bar, at), 0.005f);
                const float length = static_cast<float>(w.sixteenths) * sixteenth_;
                // An overfull bar can push `at` past its end before the check after the loop
                // rejects it; the remainder keeps the position in range until then.
                const float velocity = VelocityAt(at % barSixteenths_);
                arrangement_.lead.push_back({start, length, w.midi, velocity});
                // Harmony sits two scale steps below the tune and enters 12 milliseconds later, so
                // the two do not strike as one. It reuses the drawn start and velocity, so
                // switching it on leaves the random sequence for the rest of the track unchanged.
                if (section.harmony)
                    arrangement_.harmony.push_back({start + 0.012f, length, StepsBelow(score_, w.midi, 2), velocity});
            }
            at += w.sixteenths;
        }
        // The lengths must fill the bar exactly. Without this check a miscounted bar would leave a
        // hole or overlap the next one, since bars start at fixed times.
        if (at != barSixteenths_)
            Reject(score_, "bar " + std::to_string(bar + 1) + " of the tune holds " + std::to_string(at) +
                               " sixteenths, wants " + std::to_string(barSixteenths_));
    }

    void ArrangeDrums(SynthSong::Drums style, int bar) {
        auto add = [&](int at, Hit hit, float velocity) {
            // Drums get the tightest jitter, 2 milliseconds either way, because they carry the
            // pulse. The velocity is drawn after the timing, here too by the order within the
            // braces.
            arrangement_.beats.push_back(
                {Humanised(TimeOf(bar, at), 0.002f), hit, velocity * random_.Range(0.85f, 1.0f)});
        };
        switch (style) {
            case SynthSong::Drums::None:
                return;
            case SynthSong::Drums::Pop:
                // Hats fall on eighth notes, and those between the beats (2, 6, 10, 14) are the
                // louder ones.
                for (int s = 0; s < barSixteenths_; s += 2) add(s, Hit::Hat, s % 4 == 2 ? 1.0f : 0.65f);
                // Even beats take the kick and odd ones the snare, so a bar of three goes kick,
                // snare, kick.
                for (int beat = 0; beat < score_.beatsPerBar; ++beat)
                    add(beat * kSixteenthsPerBeat, beat % 2 == 0 ? Hit::Kick : Hit::Snare, beat == 0 ? 1.0f : 0.85f);
                if (bar % 2 == 1) add(barSixteenths_ - 2, Hit::Kick, 0.6f);  // a push into every other bar
                return;
            case SynthSong::Drums::Tabor:
                add(0, Hit::Tabor, 1.0f);
                // These two count back from the end of the bar so that they lead into the next
                // one: slots 12 and 14 in 4/4, 8 and 10 in 3/4.
                add(barSixteenths_ - 4, Hit::Tabor, 0.6f);
                add(barSixteenths_ - 2, Hit::Tabor, 0.45f);
                add(kSixteenthsPerBeat, Hit::Jingle, 0.8f);
                return;
        }
    }

    const SynthSong::Score& score_;
    SynthRandom random_;
    float sixteenth_;
    int barSixteenths_;
    // A tune that starts without a length begins in quarter notes.
    int lastSixteenths_ = 4;
    Arrangement arrangement_;
};

// ---- Instruments: each writes out the sounds of its notes, in the order they are played into its bus ----

using Sounds = std::vector<SynthVoice::Sound>;

// Each instrument is levelled so that its part comes out near the same loudness (about -27 dBFS
// RMS on its bus); the mixer then sets the balance between them.
void PlayLead(Sounds& bus, const std::vector<Note>& notes, SynthSong::Lead lead) {
    // The two plucked leads ring on past the written length, up to a cap: a Mandolin note of 0.5
    // seconds sounds for 0.75, one of 1 second for 0.9. The Shawm holds its level instead of dying
    // away, hence its much smaller amplitude, and stops at 93% of the length so that repeated
    // notes stay apart.
    for (const Note& n : notes) {
        const float hz = Synth::MidiToHz(static_cast<float>(n.midi));
        const float amplitude = n.velocity;
        switch (lead) {
            case SynthSong::Lead::Harp:
                bus.push_back(Synth::Pluck{.startSeconds = n.startSeconds,
                                           .hz = hz,
                                           .amplitude = amplitude,
                                           .ringSeconds = 2.0f,
                                           .brightness = 0.55f,
                                           .lengthSeconds = std::min(n.lengthSeconds + 0.6f, 2.0f)});
                break;
            case SynthSong::Lead::Mandolin:
                bus.push_back(Synth::Pluck{.startSeconds = n.startSeconds,
                                           .hz = hz,
                                           .amplitude = amplitude,
                                           .ringSeconds = 0.9f,
                                           .brightness = 0.8f,
                                           .lengthSeconds = std::min(n.lengthSeconds + 0.25f, 0.9f)});
                break;
            case SynthSong::Lead::Shawm:
                bus.push_back(Synth::Tone{.startSeconds = n.startSeconds,
                                          .hz = hz,
                                          .amplitude = 0.06f * amplitude,
                                          .lengthSeconds = 0.93f * n.lengthSeconds,
                                          .attackSeconds = 0.035f,
                                          .releaseSeconds = 0.08f,
                                          .wave = Synth::Wave::Square,
                                          .pulseWidth = 0.35f,
                                          .cutoffHarmonic = 5.0f,
                                          .cutoffOpening = 0.3f,
                                          .vibratoHz = 5.2f,
                                          .vibratoDepth = 0.007f,
                                          .vibratoDelaySeconds = 0.18f});
                break;
        }
    }
}

void PlayArpeggio(Sounds& bus, const std::vector<Note>& notes) {
    // The extra 0.6 seconds makes the broken chord blur together: at 120 beats per minute a note
    // lasts 0.85 seconds while a new one starts about every 0.25.
    for (const Note& n : notes)
        bus.push_back(Synth::Pluck{.startSeconds = n.startSeconds,
                                   .hz = Synth::MidiToHz(static_cast<float>(n.midi)),
                                   .amplitude = n.velocity,
                                   .ringSeconds = 1.2f,
                                   .brightness = 0.45f,
                                   .lengthSeconds = n.lengthSeconds + 0.6f});
}

// A round plucked bass: the overtones fade first, leaving the fundamental.
void PlayBass(Sounds& bus, const std::vector<Note>& notes) {
    for (const Note& n : notes) {
        const float hz = Synth::MidiToHz(static_cast<float>(n.midi));
        // Entry h belongs to harmonic h + 1, so a bass note of 65 Hz is built from 65, 130 and 195
        // Hz. Both tables must be as long as the loop below.
        constexpr float kLevels[] = {1.0f, 0.35f, 0.15f};
        constexpr float kDecays[] = {0.8f, 0.25f, 0.12f};
        for (int h = 0; h < 3; ++h)
            bus.push_back(Synth::Partial{.startSeconds = n.startSeconds,
                                         .hz = hz * static_cast<float>(h + 1),
                                         .amplitude = 0.12f * n.velocity * kLevels[h],
                                         .attackSeconds = 0.008f,
                                         .decaySeconds = kDecays[h],
                                         .lengthSeconds = n.lengthSeconds + 0.02f});
    }
}

// Soft held chords: two slightly detuned saws per note, darkened, with slow swells.
void PlayPad(Sounds& bus, const std::vector<ChordSpan>& spans) {
    // Six tones per span: three chord notes, two saws each. A span joined from several bars swells
    // once, at its start.
    for (const ChordSpan& span : spans) {
        const int third = span.chord.minor ? 3 : 4;
        for (int interval : {0, third, 7}) {
            // Folds each chord note into 55 to 66, whatever the root, so the pad moves by small
            // steps when the chord changes. C major comes out as 60, 64 and 55.
            const float hz = Synth::MidiToHz(static_cast<float>(InRange(span.chord.root + interval, 55)));
            // The pair lies 0.4% either side of the pitch and beats slowly against itself: at 220
            // Hz the two are 1.76 Hz apart.
            for (float detune : {0.996f, 1.004f})
                bus.push_back(Synth::Tone{.startSeconds = span.startSeconds,
                                          .hz = hz * detune,
                                          .amplitude = 0.035f,
                                          .lengthSeconds = span.lengthSeconds,
                                          .attackSeconds = 0.5f,
                                          .releaseSeconds = 0.9f,
                                          .cutoffHarmonic = 1100.0f / hz});
        }
    }
}

void PlayDrone(Sounds& bus, const std::vector<ChordSpan>& spans, int tonic) {
    // Reads just the times of the spans, not their chords. The tonic and its fifth are folded into
    // 48 to 59: a tonic of D gives 50 and 57.
    for (const ChordSpan& span : spans)
        for (int interval : {0, 7}) {
            const float hz = Synth::MidiToHz(static_cast<float>(InRange(tonic + interval, 48)));
            bus.push_back(Synth::Tone{.startSeconds = span.startSeconds,
                                      .hz = hz,
                                      .amplitude = 0.06f,
                                      .lengthSeconds = span.lengthSeconds,
                                      .attackSeconds = 1.5f,
                                      .releaseSeconds = 1.8f,
                                      .cutoffHarmonic = 700.0f / hz,
                                      .vibratoHz = 0.3f,
                                      .vibratoDepth = 0.002f,
                                      .vibratoDelaySeconds = 0.0f});
        }
}

void PlayDrums(Sounds& bus, const std::vector<Beat>& beats) {
    using Shape = Synth::Noise::Shape;
    for (const Beat& b : beats) {
        // The Tabor style strikes far fewer sounds in a bar than Pop, and its two sounds get the
        // higher level.
        const bool tabor = b.hit == Hit::Tabor || b.hit == Hit::Jingle;
        const float t = b.startSeconds, v = b.velocity * (tabor ? 0.45f : 0.3f);
        switch (b.hit) {
            case Hit::Kick:
                // The body of the kick drops quickly from 150 to 50 Hz; the very short noise after
                // it adds the click of the beater.
                bus.push_back(Synth::Partial{.startSeconds = t,
                                             .hz = 150.0f,
                                             .amplitude = v,
                                             .attackSeconds = 0.001f,
                                             .decaySeconds = 0.14f,
                                             .endHz = 50.0f,
                                             .glideSeconds = 0.03f});
                bus.push_back(Synth::Noise{.startSeconds = t,
                                           .amplitude = 0.2f * v,
                                           .attackSeconds = 0.0005f,
                                           .decaySeconds = 0.003f,
                                           .shape = Shape::LowPass,
                                           .hz = 3000.0f});
                break;
            case Hit::Snare:
                // Band-passed noise makes the rattle, and the quieter 185 Hz tone below gives the
                // drum its body.
                bus.push_back(Synth::Noise{.startSeconds = t,
                                           .amplitude = 0.6f * v,
                                           .attackSeconds = 0.001f,
                                           .decaySeconds = 0.06f,
                                           .shape = Shape::BandPass,
                                           .hz = 1900.0f,
                                           .q = 0.7f});
                bus.push_back(Synth::Partial{.startSeconds = t,
                                             .hz = 185.0f,
                                             .amplitude = 0.35f * v,
                                             .attackSeconds = 0.001f,
                                             .decaySeconds = 0.05f});
                break;
            case Hit::Hat:
                bus.push_back(Synth::Noise{.startSeconds = t,
                                           .amplitude = 0.25f * v,
                                           .attackSeconds = 0.0005f,
                                           .decaySeconds = 0.018f,
                                           .shape = Shape::HighPass,
                                           .hz = 7000.0f});
                break;
            case Hit::Tabor:
                bus.push_back(Synth::Partial{.startSeconds = t,
                                             .hz = 160.0f,
                                             .amplitude = 0.8f * v,
                                             .attackSeconds = 0.001f,
                                             .decaySeconds = 0.11f,
                                             .endHz = 110.0f,
                                             .glideSeconds = 0.02f});
                bus.push_back(Synth::Noise{.startSeconds = t,
                                           .amplitude = 0.35f * v,
                                           .attackSeconds = 0.001f,
                                           .decaySeconds = 0.04f,
                                           .shape = Shape::BandPass,
                                           .hz = 700.0f,
                                           .q = 1.2f});
                // The snare string across the skin buzzes a little.
                bus.push_back(Synth::Noise{.startSeconds = t,
                                           .amplitude = 0.2f * v,
                                           .attackSeconds = 0.001f,
                                           .decaySeconds = 0.06f,
                                           .shape = Shape::BandPass,
                                           .hz = 2500.0f,
                                           .q = 0.8f});
                break;
            case Hit::Jingle:
                // Three short bursts at uneven gaps of 15 and 20 milliseconds sound like several
                // small discs instead of one hit.
                for (float offset : {0.0f, 0.015f, 0.035f})
                    bus.push_back(Synth::Noise{.startSeconds = t + offset,
                                               .amplitude = 0.15f * v,
                                               .attackSeconds = 0.001f,
                                               .decaySeconds = 0.05f,
                                               .shape = Shape::HighPass,
                                               .hz = 6000.0f});
                break;
        }
    }
}

// The tune on top, slightly left; its harmony and the broken chords to the right; the bass dry in the
// middle; held sounds deep in the room.
SynthSongStream::Piece Orchestrate(const SynthSong::Score& score, int sampleRate) {
    using Part = SynthSongStream::Part;
    // The arranger is a temporary that dies at the end of this statement; the arrangement has been
    // moved out of it by then.
    const Arrangement a = Arranger(score).Arrange();
    SynthSongStream::Piece piece{.sampleRate = sampleRate,
                                 .frames = SynthSong::Frames(score, sampleRate),
                                 .seed = score.seed * 7919,
                                 .gain = score.gain,
                                 .fadeOutSeconds = 1.5f};
    // Fills the part before moving it into the piece. A part whose event list is empty is still
    // added, so the seven parts keep their positions whatever the score leaves out.
    auto add = [&](Part part, auto play) {
        play(part.sounds);
        piece.parts.push_back(std::move(part));
    };
    add({.gain = 1.3f, .pan = -0.1f, .send = 0.3f}, [&](Sounds& s) { PlayLead(s, a.lead, score.lead); });
    // The harmony is played by the same instrument as the lead.
    add({.gain = 0.7f, .pan = 0.3f, .send = 0.35f}, [&](Sounds& s) { PlayLead(s, a.harmony, score.lead); });
    add({.gain = 0.55f, .pan = 0.35f, .send = 0.3f}, [&](Sounds& s) { PlayArpeggio(s, a.arpeggio); });
    add({.gain = 1.1f, .pan = 0.0f, .send = 0.05f}, [&](Sounds& s) { PlayBass(s, a.bass); });
    add({.gain = 0.65f, .pan = -0.2f, .send = 0.5f}, [&](Sounds& s) { PlayPad(s, a.pad); });
    add({.gain = 0.65f, .pan = 0.1f, .send = 0.4f}, [&](Sounds& s) { PlayDrone(s, a.drone, score.tonic); });
    add({.gain = 0.9f, .pan = 0.05f, .send = 0.12f}, [&](Sounds& s) { PlayDrums(s, a.beats); });
    return piece;
}

// Takes the largest size regardless of sign. Silence or an empty span gives 0, which callers must
// check before dividing by it.
float Loudest(std::span<const float> samples) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    return loudest;
}

// The whole track at a gain of 1.
std::vector<float> Unlevelled(const SynthSong::Score& score, int sampleRate) {
    SynthSongStream::Piece piece = Orchestrate(score, sampleRate);
    // Overrides the score's own gain, so the measured peak does not depend on what that gain is
    // set to.
    piece.gain = 1.0f;
    // Two samples per frame, for left and right. The size has to be taken here, before the piece
    // is moved into the stream.
    std::vector<float> samples(2 * piece.frames);
    SynthSongStream(std::move(piece)).Read(samples);
    return samples;
}

}  // namespace

// Counts bars with the same Split call as the arranger, so the two agree on where the music ends.
// The chords alone decide; their symbols are not checked here. Eight bars of 4 beats at 120 per
// minute make 16 seconds, plus lead-in and tail.
float SynthSong::LengthSeconds(const Score& score) {
    std::size_t bars = 0;
    for (const Section& section : score.sections) bars += Split(section.chords, '|', true).size();
    return kLeadInSeconds +
           static_cast<float>(bars) * static_cast<float>(score.beatsPerBar) * 60.0f / score.beatsPerMinute +
           kTailSeconds;
}

std::size_t SynthSong::Frames(const Score& score, int sampleRate) {
    // Negative lengths are raised to 0 before the cast, because converting a negative float to an
    // unsigned type is undefined.
    return static_cast<std::size_t>(std::max(0.0f, std::round(LengthSeconds(score) * static_cast<float>(sampleRate))));
}

// Plays at the gain written in the score, where Render works out its own. The score is parsed
// here, so a mistake in it throws before any sound is read.
std::unique_ptr<AudioStream> SynthSong::Stream(const Score& score, int sampleRate) {
    return std::make_unique<SynthSongStream>(Orchestrate(score, sampleRate));
}

std::vector<float> SynthSong::Render(const Score& score, int sampleRate) {
    std::vector<float> samples = Unlevelled(score, sampleRate);
    const float loudest = Loudest(samples);
    // A silent track gets a gain of 0, which avoids dividing by zero and leaves it silent.
    const float gain = loudest > 0.0f ? kPeak / loudest : 0.0f;
    for (float& s : samples) s *= gain;
    return samples;
}

// Gives the factor that Render would apply. It has to produce the whole track to find the peak, so
// it costs about as much as Render and is not meant for every playback.
float SynthSong::PeakGain(const Score& score, int sampleRate) {
    const float loudest = Loudest(Unlevelled(score, sampleRate));
    return loudest > 0.0f ? kPeak / loudest : 0.0f;
}

}  // namespace yc
