/*
 * Keeps the play state of each channel as a clock in clip seconds and produces no sound. Channel
 * numbers index a vector whose freed slots are reused, and At checks each number before its slot
 * is touched. Start sets a clock to zero, Advance alone moves it on, and IsActive and PlaybackTime
 * read the result, so play state changes with the time passed in, not with the wall clock.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Assert.h"

namespace yc {
namespace {

// Frame lengths arrive as floats, so a clock that should land exactly on a clip's end can
// fall short of it by a rounding error; this much short still counts as the end.
constexpr double kEndToleranceSeconds = 1e-6;

}  // namespace

int NullAudioBackend::CreateChannel() {
    if (!free_.empty()) {
        int channel = free_.back();
        free_.pop_back();
        channels_[channel] = Channel{};
        channels_[channel].used = true;
        return channel;
    }
    channels_.push_back(Channel{});
    channels_.back().used = true;
    return static_cast<int>(channels_.size()) - 1;
}

void NullAudioBackend::DestroyChannel(int channel) {
    // Resetting the slot clears used and drops the clip, so At's check no longer accepts this
    // number until CreateChannel hands it out again.
    At(channel) = Channel{};
    free_.push_back(channel);
}

NullAudioBackend::Channel& NullAudioBackend::At(int channel) {
    YC_ASSERT(channel >= 0 && channel < static_cast<int>(channels_.size()) && channels_[channel].used,
              "unknown null-output channel");
    return channels_[channel];
}

const NullAudioBackend::Channel& NullAudioBackend::At(int channel) const {
    return const_cast<NullAudioBackend*>(this)->At(channel);
}

void NullAudioBackend::Start(int channel, const AudioClipPtr& clip, const ChannelStart& start) {
    Channel& c = At(channel);
    c.clip = clip;
    c.lengthSeconds = clip && clip->sampleRate() > 0 ? static_cast<double>(clip->frames()) / clip->sampleRate() : 0.0;
    c.positionSeconds = 0.0;
    c.pitch = start.pitch;
    c.loop = start.loop;
    c.paused = start.paused;
    // A null clip, no frames or a bad sample rate leaves the length at 0 and the channel inactive,
    // which also keeps Advance from dividing by zero in fmod.
    c.active = c.lengthSeconds > 0.0;
}

void NullAudioBackend::Stop(int channel) {
    Channel& c = At(channel);
    c.active = false;
    c.positionSeconds = 0.0;
    c.clip.reset();
}

void NullAudioBackend::SetPaused(int channel, bool paused) { At(channel).paused = paused; }
// Gain has no effect on the clock; only the channel number is checked.
void NullAudioBackend::SetGain(int channel, float) { At(channel); }
void NullAudioBackend::SetPitch(int channel, float pitch) { At(channel).pitch = pitch; }
void NullAudioBackend::SetLoop(int channel, bool loop) { At(channel).loop = loop; }

bool NullAudioBackend::IsActive(int channel) const { return At(channel).active; }

float NullAudioBackend::PlaybackTime(int channel) const {
    const Channel& c = At(channel);
    return c.active ? static_cast<float>(c.positionSeconds) : 0.0f;
}

void NullAudioBackend::Advance(float seconds) {
    for (Channel& c : channels_) {
        if (!c.active || c.paused) continue;
        // Pitch 0 holds the clock still while the channel stays active.
        c.positionSeconds += static_cast<double>(seconds) * c.pitch;
        if (c.positionSeconds < c.lengthSeconds - kEndToleranceSeconds) continue;
        if (c.loop) {
            // Keeps the overshoot: a 2 s loop at 1.9 s advanced by 0.25 s goes on from 0.15 s.
            c.positionSeconds = std::fmod(c.positionSeconds, c.lengthSeconds);
            // A clock just short of the end, such as 1.9999995 of 2 s, passes through fmod
            // unchanged, so it is set to the start here.
            if (c.lengthSeconds - c.positionSeconds <= kEndToleranceSeconds) c.positionSeconds = 0.0;
        } else {
            c.active = false;
            c.positionSeconds = 0.0;
        }
    }
}

}  // namespace yc
