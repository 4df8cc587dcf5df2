#pragma once
// An output that plays nothing but keeps exact play state: each channel's clock runs at
// its pitch while real time is advanced, and a clip ends when its clock passes its length.
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace yc {

class NullAudioBackend final : public AudioBackend {
public:
    AudioBackendKind Kind() const override { return AudioBackendKind::Null; }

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

    void SetMasterGain(float) override {}
    void Advance(float seconds) override;

private:
    struct Channel {
        AudioClipPtr clip;
        double lengthSeconds = 0.0;
        double positionSeconds = 0.0;  // into the clip, at pitch 1
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool active = false;
        bool used = false;
    };

    Channel& At(int channel);
    const Channel& At(int channel) const;

    std::vector<Channel> channels_;
    std::vector<int> free_;
};

}  // namespace yc
