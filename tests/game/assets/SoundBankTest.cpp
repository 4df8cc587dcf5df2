#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/audio/OpenAlAudioBackend.h"
#include "game/assets/SoundBank.h"
#include "game/assets/SynthSong.h"
#include "game/assets/SynthSongBook.h"

namespace yc {
namespace {

float Peak(std::span<const float> s) {
    float peak = 0.0f;
    for (float x : s) peak = std::max(peak, std::fabs(x));
    return peak;
}

float Rms(std::span<const float> s) {
    double sum = 0.0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Zero crossings per second over the loud part of a mono clip (10 ms frames within 20 dB of
// the loudest): a rough but robust stand-in for how bright or high a sound is.
float LoudZeroCrossingRate(std::span<const float> s, int sampleRate) {
    const std::size_t frame = static_cast<std::size_t>(sampleRate / 100);
    float loudest = 0.0f;
    for (std::size_t at = 0; at + frame <= s.size(); at += frame)
        loudest = std::max(loudest, Rms(s.subspan(at, frame)));
    std::size_t crossings = 0, counted = 0;
    for (std::size_t at = 0; at + frame <= s.size(); at += frame) {
        if (Rms(s.subspan(at, frame)) < 0.1f * loudest) continue;
        for (std::size_t i = at + 1; i < at + frame; ++i) crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
        counted += frame;
    }
    return counted == 0 ? 0.0f : static_cast<float>(crossings) * sampleRate / static_cast<float>(counted);
}

// Correlation of two signals over their common length: 1 for the same sound, near 0 for unrelated ones.
float Correlation(std::span<const float> a, std::span<const float> b) {
    const std::size_t n = std::min(a.size(), b.size());
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += static_cast<double>(a[i]) * b[i];
        aa += static_cast<double>(a[i]) * a[i];
        bb += static_cast<double>(b[i]) * b[i];
    }
    return aa > 0.0 && bb > 0.0 ? static_cast<float>(ab / std::sqrt(aa * bb)) : 0.0f;
}

// What every playable clip must be: finite, audible, never clipping, and free of clicks at the
// ends: it rises from silence and falls back to it, however sharp the sound is in between.
void ExpectClean(const AudioClip& clip, float quietStartSeconds, float quietEndSeconds) {
    SCOPED_TRACE(clip.name());
    std::span<const float> s = clip.samples();
    ASSERT_FALSE(s.empty());
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return std::isfinite(x); }));
    EXPECT_LE(Peak(s), 1.0f);
    EXPECT_GT(Rms(s), 0.01f) << "silent";
    auto samplesIn = [&](float seconds) {
        return static_cast<std::size_t>(seconds * clip.sampleRate()) * clip.channels();
    };
    EXPECT_LT(std::fabs(s.front()), 1e-3f);
    EXPECT_LT(std::fabs(s.back()), 1e-3f);
    EXPECT_LT(Peak(s.first(samplesIn(quietStartSeconds))), 0.1f) << "loud start";
    EXPECT_LT(Peak(s.last(samplesIn(quietEndSeconds))), 0.1f) << "loud end";
}

// A hit may be sharp, but it needs a quarter of a millisecond to rise; tails take two to settle.
constexpr float kEffectStart = 0.00025f;
constexpr float kEffectEnd = 0.002f;

struct CueCase {
    const char* name;
    float minSeconds, maxSeconds;
};

constexpr CueCase kCues[] = {
    {"UIButton", 0.1f, 0.3f},     {"arrowHitTarget", 0.2f, 1.0f}, {"arrowHitGround", 0.2f, 1.0f},
    {"arrowHitPole", 0.2f, 1.0f}, {"bowString", 0.3f, 1.5f},      {"hitTarget", 0.5f, 2.0f},
    {"hitBullsEye", 0.5f, 2.5f},  {"bonusOpen", 0.5f, 2.0f},      {"newRecord", 1.0f, 3.5f},
    {"gameOver", 1.0f, 3.5f},     {"applausesound", 2.0f, 4.0f},  {"wonapplause", 3.0f, 4.0f},
    {"error_sound", 0.2f, 1.0f},  {"reward_sound", 0.3f, 1.5f},   {"clockSound", 0.5f, 2.0f},
};

TEST(SoundBank, EveryCueIsAShortCleanMonoClipNormalisedToTheSamePeak) {
    for (const CueCase& c : kCues) {
        SCOPED_TRACE(c.name);
        const AudioClipPtr clip = SoundBank::Get().Clip(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->sampleRate(), SoundBank::kEffectSampleRate);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        EXPECT_NEAR(Peak(clip->samples()), 0.8f, 0.02f);
        ExpectClean(*clip, kEffectStart, kEffectEnd);
    }
}

TEST(SoundBank, NamesAreExactAndUnknownOnesGiveNull) {
    EXPECT_EQ(SoundBank::Get().Clip("uibutton"), nullptr);
    EXPECT_EQ(SoundBank::Get().Clip("arrowShot"), nullptr);
    EXPECT_EQ(SoundBank::Get().Clip(""), nullptr);
    EXPECT_EQ(SoundBank::Get().Clip("UIButton "), nullptr);
}

TEST(SoundBank, TheWonApplauseOutlastsThePlainOne) {
    EXPECT_GT(SoundBank::Get().Clip("wonapplause")->length(), SoundBank::Get().Clip("applausesound")->length() + 0.5f);
}

TEST(SoundBank, ArrowShotsAreSeveralCleanAndDifferentReleases) {
    const std::vector<AudioClipPtr>& shots = SoundBank::Get().ArrowShots();
    ASSERT_GE(shots.size(), 3u);
    for (const AudioClipPtr& shot : shots) {
        ASSERT_NE(shot, nullptr);
        EXPECT_LE(shot->length(), 1.0f);
        ExpectClean(*shot, kEffectStart, kEffectEnd);
    }
    for (std::size_t i = 0; i < shots.size(); ++i)
        for (std::size_t j = i + 1; j < shots.size(); ++j) {
            SCOPED_TRACE(shots[i]->name() + " vs " + shots[j]->name());
            EXPECT_NE(shots[i]->name(), shots[j]->name());
            EXPECT_LT(Correlation(shots[i]->samples(), shots[j]->samples()), 0.8f);
        }
}

TEST(SoundBank, BrightSoundsAreClearlyBrighterThanDullOnes) {
    struct Case {
        const char *brighter, *duller;
    } cases[] = {
        {"hitBullsEye", "hitTarget"},          // a bell over a chime
        {"hitTarget", "arrowHitPole"},         // a chime over a knock on wood
        {"arrowHitPole", "arrowHitGround"},    // wood rings, earth does not
        {"arrowHitTarget", "arrowHitGround"},  // straw crunches, earth does not
        {"reward_sound", "error_sound"},       // a sparkle over a buzzer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.brighter) + " vs " + c.duller);
        const AudioClipPtr brighter = SoundBank::Get().Clip(c.brighter);
        const AudioClipPtr duller = SoundBank::Get().Clip(c.duller);
        EXPECT_GT(LoudZeroCrossingRate(brighter->samples(), brighter->sampleRate()),
                  1.3f * LoudZeroCrossingRate(duller->samples(), duller->sampleRate()));
    }
}

TEST(SoundBank, MotifsMoveThePitchTheWayTheyShould) {
    struct Case {
        const char* name;
        bool rises;
    } cases[] = {{"bonusOpen", true}, {"newRecord", true}, {"gameOver", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioClipPtr clip = SoundBank::Get().Clip(c.name);
        std::span<const float> s = clip->samples();
        const float first = LoudZeroCrossingRate(s.first(s.size() / 3), clip->sampleRate());
        const float last = LoudZeroCrossingRate(s.last(s.size() / 3), clip->sampleRate());
        EXPECT_EQ(last > first, c.rises) << "first third " << first << "/s, last third " << last << "/s";
    }
}

TEST(SoundBank, ClipsAreSharedAndMadeTheSameEveryTime) {
    const SoundBank fresh;
    for (const CueCase& c : kCues) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SoundBank::Get().Clip(c.name), SoundBank::Get().Clip(c.name));
        EXPECT_NE(fresh.Clip(c.name), SoundBank::Get().Clip(c.name));
        EXPECT_EQ(fresh.Clip(c.name)->samples(), SoundBank::Get().Clip(c.name)->samples());
    }
    ASSERT_EQ(fresh.ArrowShots().size(), SoundBank::Get().ArrowShots().size());
    for (std::size_t i = 0; i < fresh.ArrowShots().size(); ++i)
        EXPECT_EQ(fresh.ArrowShots()[i]->samples(), SoundBank::Get().ArrowShots()[i]->samples());
    EXPECT_EQ(&SoundBank::Get(), &SoundBank::Get());
}

// The worker's samples are handed over once; a clip that let them go, or that outlived its bank
// before the worker reached it, makes the same samples again itself.
TEST(SoundBank, ACueMadeAgainOrOutlivingItsBankSoundsTheSame) {
    const std::vector<float> expected = SoundBank::Get().Clip("wonapplause")->samples();
    AudioClipPtr early, late;
    {
        const SoundBank gone;  // closed at once: the worker leaves most cues unmade
        early = gone.Clip("UIButton");
        late = gone.Clip("wonapplause");
    }
    EXPECT_EQ(late->samples(), expected);
    EXPECT_EQ(early->samples(), SoundBank::Get().Clip("UIButton")->samples());

    const SoundBank bank;
    bank.WaitForCues();
    const AudioClipPtr clip = bank.Clip("wonapplause");
    EXPECT_EQ(clip->samples(), expected);
    clip->ReleaseSamples();
    EXPECT_FALSE(clip->isLoaded());
    EXPECT_EQ(clip->samples(), expected);
}

TEST(SoundBankMusic, TracksAreLongCleanStereoAndDistinct) {
    const SoundBank& bank = SoundBank::Get();
    ASSERT_GE(bank.MusicTrackCount(), 3u);
    EXPECT_EQ(bank.MusicTrack(bank.MusicTrackCount()), nullptr);
    std::vector<AudioClipPtr> tracks;
    for (std::size_t i = 0; i < bank.MusicTrackCount(); ++i) {
        const AudioClipPtr track = bank.MusicTrack(i);
        ASSERT_NE(track, nullptr);
        SCOPED_TRACE(track->name());
        EXPECT_EQ(track, bank.MusicTrack(i)) << "made twice";
        EXPECT_EQ(track->sampleRate(), SoundBank::kMusicSampleRate);
        EXPECT_EQ(track->channels(), 2);
        EXPECT_GE(track->length(), 60.0f);
        EXPECT_LE(track->length(), 90.0f);
        ExpectClean(*track, 0.005f, 0.005f);
        // No section may drop out: every five seconds between the ends carries sound.
        const std::size_t window = 5 * track->sampleRate() * 2;
        std::span<const float> s = track->samples();
        for (std::size_t at = window; at + 2 * window <= s.size(); at += window)
            EXPECT_GT(Rms(s.subspan(at, window)), 0.03f) << "quiet at " << at / (2.0f * track->sampleRate()) << " s";
        tracks.push_back(track);
    }
    for (std::size_t i = 0; i < tracks.size(); ++i)
        for (std::size_t j = i + 1; j < tracks.size(); ++j) {
            EXPECT_NE(tracks[i]->name(), tracks[j]->name());
            EXPECT_LT(std::fabs(Correlation(tracks[i]->samples(), tracks[j]->samples())), 0.3f);
        }
}

TEST(SoundBankMusic, ATrackIsMadeTheSameEveryTime) {
    const SoundBank fresh;
    EXPECT_EQ(fresh.MusicTrack(0)->samples(), SoundBank::Get().MusicTrack(0)->samples());
}

// Reads a stream to its end in blocks of the given size.
std::vector<float> ReadAll(AudioStream& stream, std::size_t blockFrames) {
    std::vector<float> all, block(2 * blockFrames);
    for (int made; (made = stream.Read(block)) > 0;) all.insert(all.end(), block.begin(), block.begin() + 2 * made);
    return all;
}

// A track is levelled before its first block is made, by the gain its score carries; made block by block
// it must be the track made whole and levelled by its own loudest sample.
TEST(SoundBankMusic, ATrackMadeAsItPlaysIsTheWholeTrackAtTheSameLevel) {
    for (const SynthSong::Score& score : SynthSongBook::Scores()) {
        SCOPED_TRACE(score.name);
        const std::vector<float> whole = SynthSong::Render(score, SoundBank::kMusicSampleRate);
        const std::vector<float> streamed =
            ReadAll(*SynthSong::Stream(score, SoundBank::kMusicSampleRate), SoundBank::kMusicSampleRate / 4);
        ASSERT_EQ(streamed.size(), whole.size());
        EXPECT_EQ(streamed.size(), 2 * SynthSong::Frames(score, SoundBank::kMusicSampleRate));
        float worst = 0.0f;
        for (std::size_t i = 0; i < whole.size(); ++i) worst = std::max(worst, std::fabs(streamed[i] - whole[i]));
        EXPECT_LT(worst, 1e-5f) << "the score's gain should be "
                                << SynthSong::PeakGain(score, SoundBank::kMusicSampleRate);
        EXPECT_NEAR(Peak(streamed), SynthSong::kPeak, 1e-4f);
    }
}

// Every instrument holds notes across block edges; how the track is cut into blocks must not be heard.
TEST(SynthSongStream, ATrackIsTheSameWhateverBlocksItIsReadIn) {
    const SynthSong::Score score{.name = "Everything",
                                 .beatsPerMinute = 150.0f,
                                 .lead = SynthSong::Lead::Mandolin,
                                 .sections = {{.chords = "C | Am F",
                                               .melody = "C5:4 E5 G5 C6 | A5:2 G5 F5:12",
                                               .harmony = true,
                                               .pad = true,
                                               .arpeggio = true,
                                               .bass = SynthSong::Bass::Bounce,
                                               .drums = SynthSong::Drums::Pop,
                                               .drone = true},
                                              {.chords = "G", .melody = "G5:16", .drums = SynthSong::Drums::Tabor}},
                                 .gain = 0.5f};
    constexpr int kRate = 8000;
    const std::vector<float> inOne = ReadAll(*SynthSong::Stream(score, kRate), SynthSong::Frames(score, kRate));
    EXPECT_GT(Rms(inOne), 0.01f);
    for (std::size_t block : {1u, 37u, 512u, 513u, 2000u}) {
        SCOPED_TRACE(block);
        EXPECT_EQ(ReadAll(*SynthSong::Stream(score, kRate), block), inOne);
    }
}

// The music as the player hears it: the bank's track streamed to an OpenAL output, as loud as made whole.
TEST(SoundBankMusicAudio, ATrackStreamedToTheOutputIsHeardAtItsLevelFromItsStart) {
    constexpr int kRate = 48000;
    auto opened = OpenAlAudioBackend::OpenLoopback(kRate, true);
    if (!opened) GTEST_SKIP() << "OpenAL Soft's loopback device is not available: " << opened.Error();
    auto output = std::move(*opened);
    const int channel = output->CreateChannel();
    const std::size_t index = 1;  // drums and plucked chords from the first beat
    output->Start(channel, SoundBank::Get().MusicTrack(index), {});
    constexpr float kSeconds = 3.0f;
    std::vector<float> heard, block;
    for (int i = 0; i < static_cast<int>(kSeconds * 10); ++i) {
        output->Advance(0.1f);
        output->Render(kRate / 10, block);
        heard.insert(heard.end(), block.begin(), block.end());
    }
    // The stream is the whole track (the test above), so its first seconds are what must be heard.
    std::vector<float> made(static_cast<std::size_t>(2 * kSeconds * SoundBank::kMusicSampleRate));
    SynthSong::Stream(SynthSongBook::Scores()[index], SoundBank::kMusicSampleRate)->Read(made);
    const float want = Rms(made);
    EXPECT_NEAR(20.0f * std::log10(Rms(heard) / want), 0.0f, 1.0f) << "dB from the track's first seconds";
    EXPECT_GT(Rms(std::span(heard).first(kRate / 5)), 0.1f * want) << "heard from its first fifth of a second";
}

// The tunes are written by hand; a slip of the pen must stop the track being made, not play
// a tune that drifts off the beat.
TEST(SynthSongScore, AScoreThatDoesNotAddUpIsRejectedSayingWhere) {
    struct Case {
        std::string_view chords, melody, wants;
    } cases[] = {
        {"C | G", "C5:16 | G4:12", "bar 2 of the tune holds 12 sixteenths"},
        {"C | G", "C5:16", "the tune has 1 bars, the chords 2"},
        {"C | Hm", "", "unknown chord \"Hm\""},
        {"C", "C5:8 X4", "bad note \"X4\""},
        {"C", "C5:8 D5:0", "bad length in \"D5:0\""},
        {"C G Am", "", "bar 1 cannot share its beats"},
        {"C |", "", "bar 2 cannot share its beats"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wants);
        const SynthSong::Score score{.name = "Slip", .sections = {{.chords = c.chords, .melody = c.melody}}};
        try {
            (void)SynthSong::Render(score, 8000);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.wants), std::string::npos) << e.what();
        }
    }
}

TEST(SynthSongScore, ATrackLastsItsBarsPlusLeadInAndTail) {
    // Two bars of four beats at 120 a minute: four seconds of music.
    const SynthSong::Score score{.name = "Short",
                                 .beatsPerMinute = 120.0f,
                                 .sections = {{.chords = "C | G", .melody = "C5:16 | B4:8 D5", .pad = true}}};
    const std::vector<float> samples = SynthSong::Render(score, 8000);
    const float seconds = 4.0f + SynthSong::kLeadInSeconds + SynthSong::kTailSeconds;
    EXPECT_FLOAT_EQ(SynthSong::LengthSeconds(score), seconds);
    EXPECT_NEAR(static_cast<float>(samples.size()) / (2 * 8000), seconds, 1.0f / 8000);
    EXPECT_NEAR(Peak(samples), SynthSong::kPeak, 1e-3f);
}

}  // namespace
}  // namespace yc
