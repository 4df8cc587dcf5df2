#pragma once
// OpenAL Soft as the output: either the system's default device, or a loopback device that
// mixes only when asked, into memory. Each channel is one OpenAL source; a short clip is uploaded
// into an OpenAL buffer once and shared by every channel that plays it. A long clip (a music track)
// is streamed instead: made block by block into 16-bit PCM off the main thread (ClipStreamer), and fed
// to its source a few short buffers at a time from Advance, so starting one never holds up a frame.
// Its first block is queued by the first Advance after the worker has made it, a moment after Start.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipStreamer.h"
#include "engine/core/Result.h"

namespace yc {

class OpenAlAudioBackend final : public AudioBackend {
public:
    // Fails, with the reason, when the output cannot be opened.
    static Result<std::unique_ptr<OpenAlAudioBackend>> OpenDevice();
    // Renders interleaved stereo float at sampleRate (Hz) on each Render call. Long clips are uploaded
    // whole unless streamLongClips; streamed, each Render first waits for the worker to be as far ahead
    // as it goes, so what a render holds does not depend on the worker's timing either.
    static Result<std::unique_ptr<OpenAlAudioBackend>> OpenLoopback(int sampleRate, bool streamLongClips = false);
    // Clips longer than this many seconds are streamed, where the output streams.
    static constexpr float kStreamAboveSeconds = 8.0f;
    ~OpenAlAudioBackend() override;

    AudioBackendKind Kind() const override;

    int CreateChannel() override;
    void DestroyChannel(int channel) override;

    void Start(int channel, const AudioClipPtr& clip, const ChannelStart& start) override;
    void Stop(int channel) override;
    void SetPaused(int channel, bool paused) override;
    void SetGain(int channel, float gain) override;
    void SetPitch(int channel, float pitch) override;
    void SetLoop(int channel, bool loop) override;

    bool IsActive(int channel) const override;
    float PlaybackTime(int channel) const override;

    void SetMasterGain(float gain) override;
    // Feeds the streamed channels.
    void Advance(float) override;
    bool Render(int frames, std::vector<float>& out) override;

private:
    struct Context;  // the OpenAL device, its context and the extension entry points

    static constexpr int kStreamBuffers = 4;
    static constexpr float kStreamBufferSeconds = 0.25f;
    // A long clip being fed to a channel's source.
    struct Stream {
        std::shared_ptr<ClipStreamer::Stream> blocks;
        std::array<unsigned, kStreamBuffers> buffers{};
        std::array<int, kStreamBuffers> bufferFrames{};
        std::vector<unsigned> spare;  // buffers not queued
        int pass = 0;                 // through the clip, of the last block queued
        long long playedFrames = 0;   // frames of the buffers already played through
        bool loop = false;
        bool paused = false;
        bool ended = false;
    };
    struct Channel {
        unsigned source = 0;
        AudioClipPtr clip;  // keeps the clip, and so its cached buffer, alive while attached
        bool used = false;
        std::unique_ptr<Stream> stream;
    };
    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };

    explicit OpenAlAudioBackend(std::unique_ptr<Context> context);
    static Result<std::unique_ptr<OpenAlAudioBackend>> FromContext(std::unique_ptr<Context> context);
    unsigned BufferFor(const AudioClipPtr& clip);
    bool Streams(const AudioClip& clip) const;
    void StartStream(Channel& c, const AudioClipPtr& clip, const ChannelStart& start);
    void Feed(Channel& c);
    static bool NothingLeftToQueue(const Stream& s);
    void EndStream(Channel& c);
    void ReleaseBuffersOfDeadClips();
    Channel& At(int channel);
    const Channel& At(int channel) const;

    std::unique_ptr<Context> al_;
    std::vector<Channel> channels_;
    std::vector<int> free_;
    std::unordered_map<const AudioClip*, CachedBuffer> buffers_;
    std::unique_ptr<ClipStreamer> streamer_;  // null where long clips are uploaded whole
};

}  // namespace yc
