#pragma once
// What the audio engine asks of an output. A channel plays one clip at a time; the engine
// maps each voice to one channel for its own clip and lends further channels to one-shots.
// Main thread only.
#include <vector>

#include "engine/audio/AudioBackendKind.h"
#include "engine/audio/AudioClip.h"

namespace yc {

struct ChannelStart {
    float gain = 1.0f;   // linear, 0..1
    float pitch = 1.0f;  // playback speed factor, >= 0
    bool loop = false;
    bool paused = false;  // start held at the clip's beginning
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual AudioBackendKind Kind() const = 0;

    // -1 when the output has no channel left.
    virtual int CreateChannel() = 0;
    virtual void DestroyChannel(int channel) = 0;

    // Plays the clip from its beginning; the channel keeps the clip alive until it stops.
    virtual void Start(int channel, const AudioClipPtr& clip, const ChannelStart& start) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetPaused(int channel, bool paused) = 0;
    virtual void SetGain(int channel, float gain) = 0;
    virtual void SetPitch(int channel, float pitch) = 0;
    virtual void SetLoop(int channel, bool loop) = 0;

    // Started and not yet ended or stopped; a paused channel is still active.
    virtual bool IsActive(int channel) const = 0;
    // Seconds into the clip; 0 when not active.
    virtual float PlaybackTime(int channel) const = 0;

    virtual void SetMasterGain(float gain) = 0;

    // Real time passing: outputs that keep their own clock advance it here.
    virtual void Advance(float seconds) = 0;

    // Renders interleaved stereo float frames into out; false when this output cannot.
    virtual bool Render(int frames, std::vector<float>& out) {
        (void)frames;
        (void)out;
        return false;
    }
};

}  // namespace yc
