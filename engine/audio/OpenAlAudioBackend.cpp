#include "engine/audio/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Assert.h"

namespace yc {
namespace {

ALenum FormatOf(const AudioClip& clip) {
    YC_ASSERT(clip.channels() == 1 || clip.channels() == 2, "clips are mono or stereo");
    return clip.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

}  // namespace

struct OpenAlAudioBackend::Context {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    bool directChannels = false;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;

    ~Context() {
        if (context) {
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

Result<std::unique_ptr<OpenAlAudioBackend>> OpenAlAudioBackend::OpenDevice() {
    auto al = std::make_unique<Context>();
    al->device = alcOpenDevice(nullptr);
    if (!al->device) return Fail("no output device");
    // No effect sends: the game uses no room effects, and each send costs every one of OpenAL's voices
    // its own mixing state (close to a megabyte in all).
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    al->context = alcCreateContext(al->device, attributes);
    auto backend = FromContext(std::move(al));
    if (backend) (*backend)->streamer_ = std::make_unique<ClipStreamer>();
    return backend;
}

Result<std::unique_ptr<OpenAlAudioBackend>> OpenAlAudioBackend::OpenLoopback(int sampleRate, bool streamLongClips) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return Fail("OpenAL has no loopback rendering (ALC_SOFT_loopback)");
    auto al = std::make_unique<Context>();
    al->loopback = true;
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    al->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    al->device = openLoopback ? openLoopback(nullptr) : nullptr;
    if (!al->device || !al->renderSamples) return Fail("the OpenAL loopback device did not open");
    // No HRTF and no limiter, so what is rendered is the plain mix and levels can be measured.
    // clang-format off
    const ALCint attributes[] = {
        ALC_FREQUENCY, sampleRate,
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
        ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
        ALC_HRTF_SOFT, ALC_FALSE,
        ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
        ALC_MAX_AUXILIARY_SENDS, 0,
        0,
    };
    // clang-format on
    al->context = alcCreateContext(al->device, attributes);
    auto backend = FromContext(std::move(al));
    if (backend && streamLongClips) (*backend)->streamer_ = std::make_unique<ClipStreamer>();
    return backend;
}

Result<std::unique_ptr<OpenAlAudioBackend>> OpenAlAudioBackend::FromContext(std::unique_ptr<Context> al) {
    if (!al->context || !alcMakeContextCurrent(al->context)) return Fail("the OpenAL context could not be created");
    al->directChannels = alIsExtensionPresent("AL_SOFT_direct_channels");
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(al)));
}

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Context> context) : al_(std::move(context)) {}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    for (Channel& c : channels_) {
        if (!c.used) continue;
        EndStream(c);
        alSourceStop(c.source);
        alDeleteSources(1, &c.source);
    }
    for (auto& [clip, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
}

AudioBackendKind OpenAlAudioBackend::Kind() const {
    return al_->loopback ? AudioBackendKind::Loopback : AudioBackendKind::Device;
}

OpenAlAudioBackend::Channel& OpenAlAudioBackend::At(int channel) {
    YC_ASSERT(channel >= 0 && channel < static_cast<int>(channels_.size()) && channels_[channel].used,
              "unknown OpenAL channel");
    return channels_[channel];
}

const OpenAlAudioBackend::Channel& OpenAlAudioBackend::At(int channel) const {
    return const_cast<OpenAlAudioBackend*>(this)->At(channel);
}

int OpenAlAudioBackend::CreateChannel() {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return -1;
    // Game sounds are not placed in the world: keep every source at the listener, unattenuated.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    int channel;
    if (!free_.empty()) {
        channel = free_.back();
        free_.pop_back();
    } else {
        channel = static_cast<int>(channels_.size());
        channels_.emplace_back();
    }
    channels_[channel] = Channel{source, nullptr, true, nullptr};
    return channel;
}

void OpenAlAudioBackend::DestroyChannel(int channel) {
    Channel& c = At(channel);
    EndStream(c);
    alSourceStop(c.source);
    alDeleteSources(1, &c.source);
    c = Channel{};
    free_.push_back(channel);
}

void OpenAlAudioBackend::ReleaseBuffersOfDeadClips() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

unsigned OpenAlAudioBackend::BufferFor(const AudioClipPtr& clip) {
    auto found = buffers_.find(clip.get());
    if (found != buffers_.end() && !found->second.clip.expired()) return found->second.buffer;
    // A new clip is the moment to let go of the buffers of clips nobody holds any more; a
    // dead clip's address may even have been reused by this one.
    ReleaseBuffersOfDeadClips();
    // OpenAL keeps the one copy, as 16-bit PCM (half the size of float, and plenty for a short sound);
    // the clip lets go of its float samples if it can make them again.
    const auto& samples = clip->samples();
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), ClipStreamer::ToPcm16);
    clip->ReleaseSamples();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, FormatOf(*clip), pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 clip->sampleRate());
    buffers_[clip.get()] = CachedBuffer{clip, buffer};
    return buffer;
}

void OpenAlAudioBackend::Start(int channel, const AudioClipPtr& clip, const ChannelStart& start) {
    Channel& c = At(channel);
    EndStream(c);
    alSourceStop(c.source);
    alSourcei(c.source, AL_BUFFER, 0);
    c.clip.reset();
    if (!clip || clip->frames() == 0 || clip->sampleRate() <= 0) return;
    c.clip = clip;
    if (Streams(*clip)) {
        StartStream(c, clip, start);
        return;
    }
    alSourcei(c.source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    alSourcef(c.source, AL_GAIN, start.gain);
    alSourcef(c.source, AL_PITCH, start.pitch);
    alSourcei(c.source, AL_LOOPING, start.loop ? AL_TRUE : AL_FALSE);
    // Stereo clips (music) go to the speakers as authored instead of being placed in the room.
    if (al_->directChannels) alSourcei(c.source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSourcePlay(c.source);
    // A source can only be paused once it plays; it then waits at its first sample.
    if (start.paused) alSourcePause(c.source);
}

void OpenAlAudioBackend::Stop(int channel) {
    Channel& c = At(channel);
    EndStream(c);
    alSourceStop(c.source);
    alSourcei(c.source, AL_BUFFER, 0);
    c.clip.reset();
}

void OpenAlAudioBackend::SetPaused(int channel, bool paused) {
    Channel& c = At(channel);
    ALint state = AL_STOPPED;
    alGetSourcei(c.source, AL_SOURCE_STATE, &state);
    if (c.stream) {
        c.stream->paused = paused;
        if (paused && state == AL_PLAYING) alSourcePause(c.source);
        if (!paused) Feed(c);  // plays what is queued, from where it was held
        return;
    }
    if (paused && state == AL_PLAYING) alSourcePause(c.source);
    if (!paused && state == AL_PAUSED) alSourcePlay(c.source);
}

void OpenAlAudioBackend::SetGain(int channel, float gain) { alSourcef(At(channel).source, AL_GAIN, gain); }
void OpenAlAudioBackend::SetPitch(int channel, float pitch) { alSourcef(At(channel).source, AL_PITCH, pitch); }
void OpenAlAudioBackend::SetLoop(int channel, bool loop) {
    Channel& c = At(channel);
    if (c.stream) {
        c.stream->loop = loop;  // the worker makes the next pass; a queue of buffers never loops by itself
        c.stream->blocks->SetLoop(loop);
    } else {
        alSourcei(c.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

bool OpenAlAudioBackend::IsActive(int channel) const {
    if (const Stream* stream = At(channel).stream.get()) return !stream->ended;  // waiting for its first block counts
    ALint state = AL_STOPPED;
    alGetSourcei(At(channel).source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

float OpenAlAudioBackend::PlaybackTime(int channel) const {
    if (!IsActive(channel)) return 0.0f;
    if (const Stream* stream = At(channel).stream.get()) {
        ALint offset = 0;
        alGetSourcei(At(channel).source, AL_SAMPLE_OFFSET, &offset);
        const ClipStreamer::Stream& blocks = *stream->blocks;
        return static_cast<float>((stream->playedFrames + offset) % blocks.frames()) /
               static_cast<float>(blocks.sampleRate());
    }
    ALfloat seconds = 0.0f;
    alGetSourcef(At(channel).source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioBackend::SetMasterGain(float gain) { alListenerf(AL_GAIN, gain); }

bool OpenAlAudioBackend::Streams(const AudioClip& clip) const {
    return streamer_ && clip.length() > kStreamAboveSeconds;
}

void OpenAlAudioBackend::StartStream(Channel& c, const AudioClipPtr& clip, const ChannelStart& start) {
    auto stream = std::make_unique<Stream>();
    const int blockFrames =
        std::max(1, static_cast<int>(kStreamBufferSeconds * static_cast<float>(clip->sampleRate())));
    stream->blocks = streamer_->Open(clip, blockFrames, start.loop);
    stream->loop = start.loop;
    stream->paused = start.paused;
    alGenBuffers(kStreamBuffers, stream->buffers.data());
    stream->spare.assign(stream->buffers.begin(), stream->buffers.end());
    alSourcef(c.source, AL_GAIN, start.gain);
    alSourcef(c.source, AL_PITCH, start.pitch);
    alSourcei(c.source, AL_LOOPING, AL_FALSE);
    if (al_->directChannels) alSourcei(c.source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    c.stream = std::move(stream);
}

void OpenAlAudioBackend::Advance(float) {
    for (Channel& c : channels_)
        if (c.used && c.stream) Feed(c);
}

// The worker made every block there is, or the next one starts a pass the loop was switched off before.
bool OpenAlAudioBackend::NothingLeftToQueue(const Stream& s) {
    ClipStreamer::Block next;
    if (s.blocks->Peek(next)) return next.pass != s.pass && !s.loop;
    return s.blocks->Drained();
}

void OpenAlAudioBackend::Feed(Channel& c) {
    Stream& s = *c.stream;
    if (s.ended) return;
    ALint processed = 0;
    alGetSourcei(c.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(c.source, 1, &buffer);
        const auto at = std::find(s.buffers.begin(), s.buffers.end(), buffer) - s.buffers.begin();
        s.playedFrames += s.bufferFrames[static_cast<std::size_t>(at)];
        s.spare.push_back(buffer);
    }
    const ClipStreamer::Stream& blocks = *s.blocks;
    const ALenum format = blocks.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    ClipStreamer::Block block;
    while (!s.spare.empty() && s.blocks->Peek(block)) {
        if (block.pass != s.pass && !s.loop) break;  // made ahead before the loop was switched off
        const ALuint buffer = s.spare.back();
        s.spare.pop_back();
        alBufferData(buffer, format, block.samples.data(), static_cast<ALsizei>(block.samples.size_bytes()),
                     blocks.sampleRate());
        alSourceQueueBuffers(c.source, 1, &buffer);
        const auto at = std::find(s.buffers.begin(), s.buffers.end(), buffer) - s.buffers.begin();
        s.bufferFrames[static_cast<std::size_t>(at)] = block.frames;
        s.pass = block.pass;
        s.blocks->Pop();
    }
    ALint queued = 0, state = AL_STOPPED;
    alGetSourcei(c.source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(c.source, AL_SOURCE_STATE, &state);
    if (queued == 0) {
        s.ended = NothingLeftToQueue(s);  // played to its end and not looping; otherwise its first block is coming
        return;
    }
    // Starts the source, or restarts it after it ran dry during a long frame.
    if (!s.paused && state != AL_PLAYING) alSourcePlay(c.source);
}

void OpenAlAudioBackend::EndStream(Channel& c) {
    if (!c.stream) return;
    streamer_->Close(c.stream->blocks);
    alSourceStop(c.source);
    alSourcei(c.source, AL_BUFFER, 0);  // unqueues every buffer
    alDeleteBuffers(kStreamBuffers, c.stream->buffers.data());
    c.stream.reset();
}

bool OpenAlAudioBackend::Render(int frames, std::vector<float>& out) {
    if (!al_->loopback || frames <= 0) return false;
    // A render runs ahead of real time; streams get the time a device would have given their worker.
    for (Channel& c : channels_) {
        if (!c.used || !c.stream || c.stream->ended) continue;
        c.stream->blocks->WaitUntilAhead();
        Feed(c);
    }
    out.resize(static_cast<size_t>(frames) * 2);
    al_->renderSamples(al_->device, out.data(), frames);
    return true;
}

}  // namespace yc
