// Music order and its gate, the effect pool and the two volumes, heard through the
// null audio output's play log.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"
#include "game/data/IO.h"
#include "game/data/SoundController.h"
#include "game/match/GameController.h"
#include "tests/support/PlaySceneFixture.h"

namespace yc {
namespace {

// Replaces real recordings with short constant clips and checks which of them the sound controller
// starts, in what order and how loud. Clip makes one-channel audio at 44100 samples a second, so
// 0.1 s is 4410 samples. The tests load either a bare controller or the full play scene, step
// frames so that clips run out, and read the names back from the audio engine's play log. The
// controller shuffles its tracks while the scene loads, so tracks and the random seed must be set
// before that.
AudioClipPtr Clip(const std::string& name, float seconds) {
    return std::make_shared<AudioClip>(name, 44100, 1,
                                       std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.1f));
}

class SoundControllerTest : public test::PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        AudioEngine::Get().SetPlayLogEnabled(true);
    }
    void TearDown() override {
        AudioEngine::Get().SetPlayLogEnabled(false);
        // The log belongs to the engine and not to the scene, so its entries would otherwise reach
        // the next test.
        AudioEngine::Get().ClearPlayLog();
        PlaySceneFixture::TearDown();
    }

    // A scene with nothing but a sound controller (a menu, say: no match state).
    void LoadSoundScene(int poolSize, std::vector<AudioClipPtr> tracks) {
        LoadPlayScene([&](Scene& s) {
            GameObject& object = s.CreateGameObject("SoundController");
            SoundController& sound = object.AddComponent<SoundController>();
            sound.musicSource = &s.CreateGameObject("Music").AddComponent<AudioSource>();
            for (int i = 0; i < poolSize; ++i)
                sound.soundSources.emplace_back(&s.CreateGameObject("Effects").AddComponent<AudioSource>());
            // Set inside the builder, because the tracks are shuffled and the music started during
            // the load.
            sound.tracks = std::move(tracks);
        });
    }
    // The real play scene with short tracks in place of the minute-long ones.
    void LoadPlaySceneWithTracks(std::vector<AudioClipPtr> tracks) {
        LoadPlayScene([&](Scene& s) {
            parts = PlayScene::Build(s, layout);
            parts.sound->tracks = std::move(tracks);
        });
    }

    // Looked up on each call, since every load brings a new controller and a kept reference would
    // point to the old one.
    static SoundController& sound() { return *SoundController::data.Get(); }
    // Names in the order they were started: true picks the effects, false the music.
    static std::vector<std::string> Started(bool oneShots) {
        std::vector<std::string> names;
        for (const PlayLogEntry& e : AudioEngine::Get().PlayLog())
            if (e.oneShot == oneShots) names.push_back(e.clipName);
        return names;
    }
    static std::vector<AudioClipPtr> ThreeTracks() { return {Clip("A", 0.1f), Clip("B", 0.1f), Clip("C", 0.1f)}; }
};

TEST_F(SoundControllerTest, CueFindingEveryPoolSourceBusyIsDroppedAndCutsNothingOff) {
    // A minute of music outlasts the test, so no track change gets in the way.
    LoadSoundScene(2, {Clip("music", 60)});
    sound().arrowHitTarget = Clip("arrowHitTarget", 0.5f);
    sound().newRecord = Clip("newRecord", 0.5f);
    sound().gameOver = Clip("gameOver", 0.5f);
    AudioEngine::Get().ClearPlayLog();

    sound().PlayArrowHitTarget();
    sound().PlayNewRecord();
    sound().PlayGameOver();
    // Two sources take the first two cues; the third finds none free and leaves no entry at all.
    EXPECT_EQ(Started(true), (std::vector<std::string>{"arrowHitTarget", "newRecord"}));
    // Three frames are 0.05 s, well inside the 0.5 s cues, so a source that has stopped was cut
    // off.
    StepFrames(3);
    for (const Ref<AudioSource>& s : sound().soundSources) EXPECT_TRUE(s->isPlaying());

    // With the 3 frames before, 33 frames or 0.55 s have passed, just over the 0.5 s of the cues.
    StepFrames(30);  // both cues have ended: the pool takes cues again
    sound().PlayGameOver();
    EXPECT_EQ(Started(true).back(), "gameOver");
}

TEST_F(SoundControllerTest, ReleaseSoundIsPickedAmongAllArrowShots) {
    LoadSoundScene(1, {Clip("music", 60)});
    sound().arrowShots = {Clip("shot0", 0.001f), Clip("shot1", 0.001f), Clip("shot2", 0.001f)};
    for (int i = 0; i < 40; ++i) {
        sound().PlayArrowShot();
        // The pool has one source, so each 0.001 s shot must end before the next, or that one
        // would be dropped and the count fall short of 40.
        StepFrames(1);
    }
    const std::vector<std::string> shots = Started(true);
    EXPECT_EQ(shots.size(), 40u);
    // If the three are picked evenly, the chance that 40 shots miss one of them is below one in a
    // million.
    EXPECT_EQ(std::set<std::string>(shots.begin(), shots.end()), (std::set<std::string>{"shot0", "shot1", "shot2"}));
}

TEST_F(SoundControllerTest, MusicPlaysFromTheSecondShuffledEntryAndWrapsSoEntryZeroIsLast) {
    std::set<std::string> orders;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        AudioEngine::Get().ClearPlayLog();
        // Seeded before the load, because the shuffle happens in it; the same seed gives the same
        // order on each run.
        Random::InitState(seed);
        LoadSoundScene(1, ThreeTracks());
        std::string shuffled;
        for (const AudioClipPtr& t : sound().tracks) shuffled += t->name();
        orders.insert(shuffled);
        StepFrames(60);  // a second: six tracks of 0.1 s, and some frames between them
        std::vector<std::string> want;
        // The index runs 1, 2, 0, 1, 2, 0. An order of C, A, B is therefore heard as A, B, C, A,
        // B, C.
        for (int i = 1; i <= 6; ++i) want.push_back(std::string(1, shuffled[static_cast<std::size_t>(i % 3)]));
        const std::vector<std::string> played = Started(false);
        // Has to stop the test here, since the next line takes six entries from the list.
        ASSERT_GE(played.size(), 6u);
        EXPECT_EQ(std::vector<std::string>(played.begin(), played.begin() + 6), want);
    }
    // Every order of the three can come out of the shuffle.
    EXPECT_EQ(orders.size(), 6u);
}

TEST_F(SoundControllerTest, TrackEndingWhileTheMatchIsNotInPlayIsFollowedBySilenceUntilPlayResumes) {
    LoadPlaySceneWithTracks(ThreeTracks());
    // Read after the load, so these are the shuffled places: entry 1 plays first and entry 0 last.
    const std::string first = sound().tracks[1]->name(), second = sound().tracks[2]->name(),
                      third = sound().tracks[0]->name();
    AudioSource& music = *sound().musicSource.Get();
    // The start panel: the first track ends and nothing follows.
    StepFrames(30);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(Started(false), std::vector<std::string>{first});

    GameController::data->StartPlay();
    StepFrames(1);
    EXPECT_TRUE(music.isPlaying());
    // Pausing does not stop the second track: it plays to its end in the 30 frames, and the third
    // does not follow.
    GameController::data->TogglePause();
    StepFrames(30);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(Started(false), (std::vector<std::string>{first, second}));

    GameController::data->TogglePause();
    // One frame is enough for the waiting third track to start.
    StepFrames(1);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(Started(false), (std::vector<std::string>{first, second, third}));
}

TEST_F(SoundControllerTest, SlidersSetEveryPoolSourceAndTheSettingsWithoutWritingTheSaveFile) {
    // Kept in a variable because the scene is loaded twice, each time with a new controller and
    // new sliders.
    const auto build = [&](Scene& s) {
        parts = PlayScene::Build(s, layout);
        SoundController& c = *parts.sound;
        Slider& musicSlider = s.CreateGameObject("MusicSlider").AddComponent<Slider>();
        Slider& soundSlider = s.CreateGameObject("SoundSlider").AddComponent<Slider>();
        // The sliders reach the controller through these listeners, so SetValue below takes the
        // same path as a moved slider.
        musicSlider.onValueChanged.AddListener(&c, &SoundController::SetMusicVolume);
        soundSlider.onValueChanged.AddListener(&c, &SoundController::SetSoundVolume);
        c.musicVolumeSlider = &musicSlider;
        c.soundVolumeSlider = &soundSlider;
    };
    LoadPlayScene(build);
    ASSERT_GE(sound().soundSources.size(), 2u);
    const auto fileBytes = [] {
        std::ifstream in(IO::FilePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Taken before the sliders move, to show later that a volume change stays in memory.
    const std::string savedBefore = fileBytes();

    sound().soundVolumeSlider->SetValue(0.25f);
    sound().musicVolumeSlider->SetValue(0.5f);
    for (const Ref<AudioSource>& s : sound().soundSources) EXPECT_EQ(s->volume(), 0.25f);
    EXPECT_EQ(sound().musicSource->volume(), 0.5f);
    EXPECT_EQ(IO::data->sound_volume, 0.25f);
    EXPECT_EQ(IO::data->music_volume, 0.5f);
    AudioEngine::Get().ClearPlayLog();
    sound().PlayUIButton();
    ASSERT_EQ(AudioEngine::Get().PlayLog().size(), 1u);
    // The log gives the volume the cue really started with, not just the one set on the source.
    EXPECT_EQ(AudioEngine::Get().PlayLog()[0].volume, 0.25f);
    EXPECT_EQ(fileBytes(), savedBefore);

    // The next scene's controller starts from the settings and shows them on its sliders.
    LoadPlayScene(build);
    for (const Ref<AudioSource>& s : sound().soundSources) EXPECT_EQ(s->volume(), 0.25f);
    EXPECT_EQ(sound().musicSource->volume(), 0.5f);
    // These sliders are new objects, so 0.25 can reach them just through the settings kept in IO.
    EXPECT_EQ(sound().soundVolumeSlider->value(), 0.25f);
    EXPECT_EQ(sound().musicVolumeSlider->value(), 0.5f);
}

}  // namespace
}  // namespace yc
