#pragma once
// Every sound of the game, made by our own synthesis and shared for the rest of the process: the cue
// clips by name, the arrow releases, and the music tracks. The cues are made on a worker of the bank's
// own as soon as the bank is made (when the first scene with sound is built), so no frame pays for
// them: a first hit or a first bull's-eye only takes the samples the worker left.
//
// Cue clips are mono at kEffectSampleRate, 0.1 to 4 s long, peaking at 0.8 with soft ends.
// Music tracks are stereo at kMusicSampleRate, 60 to 90 s long, and end on silence so they
// loop or follow one another without a click; each is made as it plays (a stream clip), so a
// playing track holds a few blocks of itself, never the whole.
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace yc {

class SoundBank {
public:
    static constexpr int kEffectSampleRate = 44100;
    // Half rate is plenty for the music and halves its memory.
    static constexpr int kMusicSampleRate = 22050;

    // The process-wide bank. Safe to call from any thread; the cue clips it hands out are made on the
    // bank's worker, the music on the output's worker.
    static const SoundBank& Get();

    // A bank of its own, sharing nothing with Get(). Prefer Get(); this is for checking that
    // the sounds come out the same every time.
    SoundBank();
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // The clip of a cue ("UIButton", "arrowHitTarget", "clockSound", ...); null for any other name.
    // The same name always gives the same clip object.
    [[nodiscard]] AudioClipPtr Clip(std::string_view name) const;
    // Release sounds, all different; a shot picks one at random.
    [[nodiscard]] const std::vector<AudioClipPtr>& ArrowShots() const { return arrowShots_; }

    [[nodiscard]] std::size_t MusicTrackCount() const;
    // The same clip for every request of an index; its first block is made within a millisecond or
    // two of its first play. Null when index >= MusicTrackCount(). Safe to call from any thread.
    [[nodiscard]] AudioClipPtr MusicTrack(std::size_t index) const;

    // Waits until the worker has made every cue (for a benchmark that times their first plays).
    void WaitForCues() const;

    struct Made;  // one cue's samples as the worker leaves them

private:
    void MakeCues();

    std::vector<std::shared_ptr<Made>> made_;  // in the order the worker makes them
    std::thread worker_;
    std::map<std::string, AudioClipPtr, std::less<>> cues_;
    std::vector<AudioClipPtr> arrowShots_;
    mutable std::mutex musicMutex_;
    mutable std::vector<AudioClipPtr> music_;
};

}  // namespace yc
