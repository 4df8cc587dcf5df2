#pragma once
// OpenAL Soft as the output: either the system's default device, or a loopback device that
// mixes only when asked, into memory. Each channel is one OpenAL source; a clip is uploaded
// into an OpenAL buffer once and shared by every channel that plays it, so even a long music
// track costs one upload, not one per play.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace yc {

class OpenAlAudioBackend final : public AudioBackend {
public:
    // Null, with the reason in whyNot, when the output cannot be opened.
    static std::unique_ptr<OpenAlAudioBackend> OpenDevice(std::string& whyNot);
    // Renders interleaved stereo float at sampleRate (Hz) on each Render call.
    static std::unique_ptr<OpenAlAudioBackend> OpenLoopback(int sampleRate, std::string& whyNot);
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
    void Advance(float) override {}
    bool Render(int frames, std::vector<float>& out) override;

private:
    struct Context;  // the OpenAL device, its context and the extension entry points

    struct Channel {
        unsigned source = 0;
        AudioClipPtr clip;  // keeps the clip, and so its cached buffer, alive while attached
        bool used = false;
    };
    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };

    explicit OpenAlAudioBackend(std::unique_ptr<Context> context);
    static std::unique_ptr<OpenAlAudioBackend> FromContext(std::unique_ptr<Context> context, std::string& whyNot);
    unsigned BufferFor(const AudioClipPtr& clip);
    void ReleaseBuffersOfDeadClips();
    Channel& At(int channel);
    const Channel& At(int channel) const;

    std::unique_ptr<Context> al_;
    std::vector<Channel> channels_;
    std::vector<int> free_;
    std::unordered_map<const AudioClip*, CachedBuffer> buffers_;
};

}  // namespace yc
