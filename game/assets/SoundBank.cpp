#include "game/assets/SoundBank.h"

#include <atomic>
#include <condition_variable>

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

}  // namespace

// A cue's samples, made once by the worker and handed to the clip the first time it asks. A clip
// that let go of its samples (an output keeps its own copy) and asks again makes them anew itself.
struct SoundBank::Made {
    // Gone: taken by the clip, or left to it (a closing bank, a clip that asked before the worker began it).
    enum class State { Pending, Making, Ready, Gone };
    std::function<std::vector<float>()> make;
    std::mutex mutex;
    std::condition_variable changed;
    State state = State::Pending;
    std::atomic<bool> stop = false;  // the bank is going: leave the rest unmade
    std::vector<float> samples;

    // The worker's turn: makes the samples unless the clip or the closing bank came first.
    void Settle() {
        {
            const std::lock_guard lock(mutex);
            if (state != State::Pending) return;
            state = stop ? State::Gone : State::Making;
            if (state == State::Gone) return;
        }
        std::vector<float> s = make();
        const std::lock_guard lock(mutex);
        samples = std::move(s);
        state = State::Ready;
        changed.notify_all();
    }
    std::vector<float> Take() {
        std::unique_lock lock(mutex);
        // Asked for while the worker is at it: it is nearly done. Asked for before the worker got to it (a
        // sound in a scene's first frames, a fast headless run): made here, as waiting would take longer.
        changed.wait(lock, [&] { return state != State::Making; });
        if (state == State::Ready) {
            state = State::Gone;
            return std::move(samples);
        }
        state = State::Gone;
        lock.unlock();
        return make();
    }
};

namespace {

AudioClipPtr MonoFrom(std::string name, const std::shared_ptr<SoundBank::Made>& made) {
    return std::make_shared<const AudioClip>(std::move(name), SoundBank::kEffectSampleRate, 1,
                                             [made] { return made->Take(); });
}

}  // namespace

const SoundBank& SoundBank::Get() {
    // Never destroyed: a closing bank waits for the cue its worker is making, and a process on
    // its way out has no use for it. Its worker is let go and ends with the process.
    static const SoundBank* const bank = [] {
        auto* made = new SoundBank();
        made->worker_.detach();
        return made;
    }();
    return *bank;
}

SoundBank::SoundBank() : music_(SynthSongBook::Scores().size()) {
    auto add = [&](std::function<std::vector<float>()> make) {
        made_.push_back(std::make_shared<Made>());
        made_.back()->make = std::move(make);
        return made_.back();
    };
    // The releases first: a shot is the first sound of a level.
    for (int i = 0; i < SynthEffects::kArrowShotCount; ++i)
        arrowShots_.push_back(MonoFrom("arrowShot" + std::to_string(i + 1),
                                       add([i] { return SynthEffects::ArrowShot(kEffectSampleRate, i); })));
    for (const Cue& cue : kCues)
        cues_.emplace(std::string(cue.name),
                      MonoFrom(std::string(cue.name), add([make = cue.make] { return make(kEffectSampleRate); })));
    worker_ = std::thread([this] { MakeCues(); });
}

SoundBank::~SoundBank() {
    for (const auto& made : made_) made->stop = true;
    worker_.join();
}

void SoundBank::MakeCues() {
    // A clip still held past its bank makes its own samples when it asks.
    for (const auto& made : made_) made->Settle();
}

void SoundBank::WaitForCues() const {
    for (const auto& made : made_) {
        std::unique_lock lock(made->mutex);
        made->changed.wait(lock, [&] { return made->state == Made::State::Ready || made->state == Made::State::Gone; });
    }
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
