#include "game/assets/SoundBank.h"

#include "game/assets/SynthEffects.h"
#include "game/assets/SynthSongBook.h"

namespace yc {
namespace {

struct Cue {
    std::string_view name;
    std::vector<float> (*make)(int sampleRate);
};

// The cue names are the ones the sound controller and the scenes ask for, letter for letter.
constexpr Cue kCues[] = {
    {"UIButton", &SynthEffects::UIButton},
    {"arrowHitTarget", &SynthEffects::ArrowHitTarget},
    {"arrowHitGround", &SynthEffects::ArrowHitGround},
    {"arrowHitPole", &SynthEffects::ArrowHitPole},
    {"bowString", &SynthEffects::BowString},
    {"hitTarget", &SynthEffects::HitTarget},
    {"hitBullsEye", &SynthEffects::HitBullsEye},
    {"bonusOpen", &SynthEffects::BonusOpen},
    {"newRecord", &SynthEffects::NewRecord},
    {"gameOver", &SynthEffects::GameOver},
    {"applausesound", &SynthEffects::Applause},
    {"wonapplause", &SynthEffects::WonApplause},
    {"error_sound", &SynthEffects::Error},
    {"reward_sound", &SynthEffects::Reward},
    {"clockSound", &SynthEffects::ClockTicks},
};

// Made when first played (or its length first asked for), a few milliseconds each, so building a scene
// costs none of it and a run that never plays a sound never makes it.
AudioClipPtr LazyMono(std::string name, AudioClip::Generator make) {
    return std::make_shared<const AudioClip>(std::move(name), SoundBank::kEffectSampleRate, 1, std::move(make));
}

}  // namespace

const SoundBank& SoundBank::Get() {
    static const SoundBank bank;
    return bank;
}

SoundBank::SoundBank() : music_(SynthSongBook::Scores().size()) {
    for (const Cue& cue : kCues)
        cues_.emplace(std::string(cue.name),
                      LazyMono(std::string(cue.name), [make = cue.make] { return make(kEffectSampleRate); }));
    for (int i = 0; i < SynthEffects::kArrowShotCount; ++i)
        arrowShots_.push_back(LazyMono("arrowShot" + std::to_string(i + 1),
                                       [i] { return SynthEffects::ArrowShot(kEffectSampleRate, i); }));
}

AudioClipPtr SoundBank::Clip(std::string_view name) const {
    const auto it = cues_.find(name);
    return it == cues_.end() ? nullptr : it->second;
}

std::size_t SoundBank::MusicTrackCount() const { return music_.size(); }

AudioClipPtr SoundBank::MusicTrack(std::size_t index) const {
    if (index >= music_.size()) return nullptr;
    // One lock for all tracks: a second caller waits rather than making the same track twice.
    const std::lock_guard lock(musicMutex_);
    AudioClipPtr& track = music_[index];
    if (!track) {
        const SynthSong::Score& score = SynthSongBook::Scores()[index];
        // The track's length is known from its score; its samples are made as it plays, a block at a time,
        // so a scene that is built but never heard (a headless run, a test) costs nothing, and one that is
        // heard never holds the whole track.
        const int frames = static_cast<int>(SynthSong::Frames(score, kMusicSampleRate));
        track = std::make_shared<const AudioClip>(
            std::string(score.name), kMusicSampleRate, 2, frames,
            AudioClip::StreamMaker([&score] { return SynthSong::Stream(score, kMusicSampleRate); }));
    }
    return track;
}

}  // namespace yc
