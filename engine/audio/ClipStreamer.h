#pragma once
// Long clips (music tracks) made ready for streaming off the main thread: a worker thread makes the
// clip's samples (synthesis of a lazy clip included) and turns them into 16-bit PCM, which an output then
// feeds to its device a few short buffers at a time. The main thread never waits for a clip to be made,
// and no output holds a full-length copy of its own. The PCM of a clip is kept while the clip lives, so a
// track played again starts at once.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace yc {

class ClipStreamer {
public:
    struct Pcm {
        int channels = 1;
        int sampleRate = 0;
        int frames = 0;
        // Interleaved; written by the worker before ready is set, read-only after.
        std::vector<std::int16_t> samples;
        std::atomic<bool> ready{false};
    };

    ClipStreamer();
    ~ClipStreamer();  // waits for the clip being made, if any
    ClipStreamer(const ClipStreamer&) = delete;
    ClipStreamer& operator=(const ClipStreamer&) = delete;

    // The PCM of a clip, at once; its ready flag turns true once the worker has made it. Main thread only.
    std::shared_ptr<const Pcm> Request(const AudioClipPtr& clip);

private:
    struct Job {
        std::shared_ptr<Pcm> pcm;
        AudioClipPtr loaded;             // a clip whose samples are already in memory, or
        AudioClip::Generator generator;  // the maker of a lazy clip's samples, run on the worker
    };
    struct Cached {
        std::weak_ptr<const AudioClip> clip;
        std::shared_ptr<Pcm> pcm;
    };
    void Run();
    static void Convert(const std::vector<float>& samples, Pcm& pcm);

    std::unordered_map<const AudioClip*, Cached> cache_;  // main thread only
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace yc
