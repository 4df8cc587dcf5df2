#pragma once
// Long clips (music tracks) played as streams: a worker thread reads each playing clip a block at a time,
// a few blocks ahead of where it plays, and turns the blocks into 16-bit PCM for an output to feed to its
// device. A clip made as a stream (AudioClip::StreamMaker) is synthesised right there, block by block, so
// its first block is ready a moment after it is asked for and nothing holds the whole clip; any other clip
// is read from its samples (a lazy one is made on the worker first). The main thread never waits.
//
// Blocks come out in order, each wholly inside one pass through the clip: a looping stream starts every
// pass with a new block, and every pass is exactly as long as the clip says (cut short, or padded with
// silence).
#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace yc {

class ClipStreamer {
public:
    static constexpr int kBlocksAhead = 4;
    // A float sample (full scale ±1, clipped beyond) as 16-bit PCM.
    static std::int16_t ToPcm16(float sample);

    // One block of PCM, interleaved, valid until the stream's next Pop.
    struct Block {
        std::span<const std::int16_t> samples;
        int frames = 0;
        int pass = 0;  // 0 for the first time through the clip, 1 for the second, ...
    };

    // One playing of a clip. Main thread only, apart from what the worker does behind it.
    class Stream {
    public:
        int channels() const { return channels_; }
        int sampleRate() const { return sampleRate_; }
        int frames() const { return frames_; }  // of one pass

        // The oldest block made and not yet popped, if any.
        [[nodiscard]] bool Peek(Block& block) const;
        // Hands the oldest block back to the worker to make another.
        void Pop();
        // Whether the worker carries on into another pass when it reaches the clip's end.
        void SetLoop(bool loop);
        // The worker reached the clip's end without looping and every block has been popped.
        [[nodiscard]] bool Drained() const;
        // Waits until the worker has made every block it can ahead: for an output that renders faster
        // than real time (the loopback device), so what it renders does not depend on the worker's timing.
        void WaitUntilAhead() const;

    private:
        friend class ClipStreamer;
        Stream(const AudioClip& clip, int blockFrames, bool loop, AudioClip::StreamMaker maker);

        ClipStreamer* owner_ = nullptr;
        const std::string name_;
        const int channels_, sampleRate_, frames_, blockFrames_;
        const AudioClip::StreamMaker maker_;

        // Guarded by the owner's mutex.
        struct Slot {
            int frames = 0;
            int pass = 0;
        };
        std::array<Slot, kBlocksAhead> slots_{};
        int first_ = 0;  // the oldest made block
        int made_ = 0;   // blocks made and not popped
        bool loop_;
        bool atEnd_ = false;  // the worker has made the last block of a pass and did not loop
        bool closed_ = false;

        // The worker's alone.
        std::unique_ptr<AudioStream> source_;
        int passFrame_ = 0;  // frames of the current pass already made
        int pass_ = 0;
        std::vector<float> scratch_;

        // Slot i's samples: written by the worker while the slot is free, read by the main thread once made.
        std::vector<std::int16_t> pcm_;
        std::span<std::int16_t> SlotSamples(int slot);
    };

    ClipStreamer();
    ~ClipStreamer();  // waits for the block being made, if any; close every stream before
    ClipStreamer(const ClipStreamer&) = delete;
    ClipStreamer& operator=(const ClipStreamer&) = delete;

    // Starts making a clip's blocks of blockFrames frames (> 0) at once. Main thread only.
    std::shared_ptr<Stream> Open(const AudioClipPtr& clip, int blockFrames, bool loop);
    // Stops making the stream; its blocks must not be read after. Main thread only.
    void Close(const std::shared_ptr<Stream>& stream);

private:
    void Run();
    struct Made {
        int frames = 0;
        bool passEnded = false;
    };
    // Makes the next block of a stream into its free slot: the worker's, with the mutex not held.
    static Made MakeBlock(Stream& stream, int slot, bool startPass);
    static bool NeedsWork(const Stream& stream);
    std::shared_ptr<Stream> MostBehind() const;
    static AudioClip::StreamMaker MakerFor(const AudioClipPtr& clip);

    mutable std::mutex mutex_;
    std::condition_variable wake_;                  // work for the worker
    std::condition_variable madeBlock_;             // a block made
    std::vector<std::shared_ptr<Stream>> streams_;  // being made; guarded by mutex_
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace yc
