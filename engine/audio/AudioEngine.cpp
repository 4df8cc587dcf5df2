/*
 * Keeps a table of voices and a pool of one-shot channels, and turns calls on voice ids into calls
 * on whichever output backend is current. Volume, pitch, loop and pause are stored in the voice
 * first and then pushed to its channels, so they can be applied again when the output is replaced.
 * A call with a stale id does nothing or returns a default. An output can open on another thread
 * while a silent one keeps the play state; Update takes it over once ready and returns ended
 * one-shot channels to the pool, so it has to be called regularly.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/Assert.h"

namespace yc {
namespace {

std::function<void(std::string_view)>& MessageSink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}

// Drops the generation, so call it only after Find has accepted the id; a stale id would give the
// slot of a later voice.
std::uint32_t SlotOfId(VoiceId id) { return VoiceSlot::Of(id).index; }

// Asking a lazy clip of unknown length for its frames makes its samples, so this check can do the
// whole generating work on the calling thread.
bool Playable(const AudioClipPtr& clip) { return clip && clip->frames() > 0 && clip->sampleRate() > 0; }

}  // namespace

// Starts on the silent output so that backend_ can be used before Init is called.
AudioEngine::AudioEngine() { backend_ = std::make_unique<NullAudioBackend>(); }

AudioEngine::~AudioEngine() { Close(); }

AudioEngine& AudioEngine::Get() {
    static AudioEngine engine;
    return engine;
}

AudioBackendKind AudioEngine::Init(AudioBackendKind wanted) {
    AudioEngine& engine = Get();
    // Closing first leaves backend_ null, so Use has no old output to move voices from.
    engine.Close();
    engine.Use(wanted, OpenOutput(wanted));
    return engine.Backend();
}

void AudioEngine::InitInBackground(AudioBackendKind wanted) {
    AudioEngine& engine = Get();
    engine.Close();
    engine.backend_ = std::make_unique<NullAudioBackend>();
    engine.backend_->SetMasterGain(engine.masterVolume_);
    if (wanted == AudioBackendKind::Null) return;
    engine.openingKind_ = wanted;
    // The task captures only the kind and OpenOutput touches no engine members, so nothing is
    // shared with the main thread until the future is read.
    engine.opening_ = std::async(std::launch::async, [wanted] { return OpenOutput(wanted); });
}

void AudioEngine::FinishOpening() {
    // Taking the result with get() leaves the future invalid, so one opening is handed over once.
    if (opening_.valid()) Use(openingKind_, opening_.get());
}

void AudioEngine::Shutdown() {
    AudioEngine& engine = Get();
    engine.Close();
    engine.backend_ = std::make_unique<NullAudioBackend>();
}

void AudioEngine::SetMessageSink(std::function<void(std::string_view)> sink) { MessageSink() = std::move(sink); }

void AudioEngine::Say(std::string_view message) {
    if (MessageSink()) {
        MessageSink()(message);
    } else {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    }
}

AudioEngine::Opened AudioEngine::OpenOutput(AudioBackendKind wanted) {
    if (wanted == AudioBackendKind::Auto || wanted == AudioBackendKind::Device) {
        return OpenAlAudioBackend::OpenDevice();
    } else if (wanted == AudioBackendKind::Loopback) {
        return OpenAlAudioBackend::OpenLoopback(kLoopbackSampleRate);
    }
    return std::unique_ptr<AudioBackend>(std::make_unique<NullAudioBackend>());
}

void AudioEngine::Use(AudioBackendKind wanted, Opened opened) {
    if (!opened && wanted != AudioBackendKind::Null) Say("audio: " + opened.Error() + ", playing silently");
    std::unique_ptr<AudioBackend> next = opened ? std::move(*opened) : std::make_unique<NullAudioBackend>();
    // Must run before backend_ is replaced, because the old output is asked which voices are still
    // playing.
    if (backend_) MoveVoicesTo(*next);
    backend_ = std::move(next);
    backend_->SetMasterGain(masterVolume_);
    // A new output has its own supply of channels, so running out there is reported again.
    toldNoChannel_ = false;
}

// The old output's channels go with it; each live voice gets one on the next output, and what its own
// clip was playing starts there again. One-shots are not carried over.
void AudioEngine::MoveVoicesTo(AudioBackend& next) {
    voices_.ForEach([&](Voice& voice) {
        const bool playing = voice.channel >= 0 && backend_->IsActive(voice.channel);
        voice.channel = next.CreateChannel();
        if (playing && voice.channel >= 0 && Playable(voice.clip))
            next.Start(voice.channel, voice.clip, {voice.volume, voice.pitch, voice.loop, HeldPaused(voice)});
    });
    oneShots_.clear();
}

// Every voice dies with the output, and its slot's generation moves on, so ids handed out
// before stay stale after the next Init.
void AudioEngine::Close() {
    if (opening_.valid()) (void)opening_.get();  // an output still opening is closed as soon as it is open
    voices_.Clear();
    oneShots_.clear();
    backend_.reset();
}

AudioBackendKind AudioEngine::Backend() const { return backend_->Kind(); }

AudioEngine::Voice* AudioEngine::Find(VoiceId id) { return voices_.Get(VoiceSlot::Of(id)); }

const AudioEngine::Voice* AudioEngine::Find(VoiceId id) const { return voices_.Get(VoiceSlot::Of(id)); }

VoiceId AudioEngine::CreateVoice() {
    const VoiceSlot slot = voices_.Insert(Voice{});
    Voice& voice = *voices_.Get(slot);
    voice.channel = backend_->CreateChannel();
    if (voice.channel < 0 && !toldNoChannel_) {
        Say("audio: the output has no free channel left, some sounds will be silent");
        toldNoChannel_ = true;
    }
    return slot.Id();
}

// One-shots remember only the slot index, not the generation, so they are stopped before the slot
// is freed; otherwise a new voice in that slot would take them over.
void AudioEngine::DestroyVoice(VoiceId id) {
    Voice* voice = Find(id);
    if (!voice) return;
    StopOneShotsOf(SlotOfId(id));
    if (voice->channel >= 0) backend_->DestroyChannel(voice->channel);
    voices_.Remove(VoiceSlot::Of(id));
}

bool AudioEngine::IsValid(VoiceId id) const { return Find(id) != nullptr; }

// Stops the voice's own channel even when the clip is the same one; one-shots play on.
void AudioEngine::SetClip(VoiceId id, AudioClipPtr clip) {
    Voice* voice = Find(id);
    if (!voice) return;
    if (voice->channel >= 0) backend_->Stop(voice->channel);
    voice->clip = std::move(clip);
}

AudioClipPtr AudioEngine::Clip(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice ? voice->clip : nullptr;
}

void AudioEngine::Play(VoiceId id) {
    Voice* voice = Find(id);
    if (!voice) return;
    // Lifting the pause comes before the clip check, so Play also resumes paused one-shots of a
    // voice that has no clip or channel of its own.
    if (voice->paused) {
        voice->paused = false;
        ApplyPause(SlotOfId(id));
    }
    if (voice->channel < 0 || !Playable(voice->clip)) return;
    backend_->Start(voice->channel, voice->clip, {voice->volume, voice->pitch, voice->loop, HeldPaused(*voice)});
    LogStart(*voice->clip, voice->volume, voice->pitch, false);
}

void AudioEngine::Stop(VoiceId id) {
    Voice* voice = Find(id);
    if (!voice) return;
    if (voice->channel >= 0) backend_->Stop(voice->channel);
    StopOneShotsOf(SlotOfId(id));
}

void AudioEngine::Pause(VoiceId id) {
    Voice* voice = Find(id);
    if (!voice || voice->paused) return;
    voice->paused = true;
    ApplyPause(SlotOfId(id));
}

void AudioEngine::UnPause(VoiceId id) {
    Voice* voice = Find(id);
    if (!voice || !voice->paused) return;
    voice->paused = false;
    ApplyPause(SlotOfId(id));
}

void AudioEngine::PlayOneShot(VoiceId id, AudioClipPtr clip, float volumeScale) {
    Voice* voice = Find(id);
    if (!voice || !Playable(clip)) return;
    std::uint32_t slot = SlotOfId(id);
    int index = FreeOneShotChannel();
    if (index < 0) return;
    // The reference is taken only now because FreeOneShotChannel may grow the vector and move its
    // elements.
    OneShot& shot = oneShots_[index];
    shot.voiceSlot = slot;
    // The scale is stored apart from the volume so that later volume changes can be worked in:
    // volume 0.5 with scale 0.5 plays at 0.25, and raising the volume to 1 gives 0.5.
    shot.volumeScale = std::max(volumeScale, 0.0f);
    float gain = voice->volume * shot.volumeScale;
    backend_->Start(shot.channel, clip, {gain, voice->pitch, false, HeldPaused(*voice)});
    LogStart(*clip, gain, voice->pitch, true);
}

// Channels of ended one-shots are kept and lent again, so steady play allocates nothing.
int AudioEngine::FreeOneShotChannel() {
    for (int i = 0; i < static_cast<int>(oneShots_.size()); ++i) {
        // A voiceSlot of 0 marks a channel as free, which relies on no live voice having slot
        // index 0.
        if (oneShots_[i].voiceSlot == 0) return i;
    }
    int channel = backend_->CreateChannel();
    if (channel < 0) {
        if (!toldNoChannel_) Say("audio: the output has no free channel left, some sounds will be silent");
        toldNoChannel_ = true;
        return -1;
    }
    // The new entry still counts as free; the caller must set its voiceSlot, or the next one-shot
    // is lent the same channel.
    oneShots_.push_back(OneShot{channel, 0, 1.0f});
    return static_cast<int>(oneShots_.size()) - 1;
}

void AudioEngine::StopOneShotsOf(std::uint32_t slot) {
    for (OneShot& shot : oneShots_) {
        if (shot.voiceSlot != slot) continue;
        backend_->Stop(shot.channel);
        shot.voiceSlot = 0;
    }
}

void AudioEngine::ApplyVolumeAndPitch(std::uint32_t slot) {
    const Voice& voice = *voices_.At(slot);
    if (voice.channel >= 0) {
        backend_->SetGain(voice.channel, voice.volume);
        backend_->SetPitch(voice.channel, voice.pitch);
    }
    for (const OneShot& shot : oneShots_) {
        if (shot.voiceSlot != slot) continue;
        backend_->SetGain(shot.channel, voice.volume * shot.volumeScale);
        backend_->SetPitch(shot.channel, voice.pitch);
    }
}

// The slot must hold a live voice, since it is dereferenced unchecked. The voice's own channel and
// its one-shots are held or released together.
void AudioEngine::ApplyPause(std::uint32_t slot) {
    const Voice& voice = *voices_.At(slot);
    bool held = HeldPaused(voice);
    if (voice.channel >= 0) backend_->SetPaused(voice.channel, held);
    for (const OneShot& shot : oneShots_) {
        if (shot.voiceSlot == slot) backend_->SetPaused(shot.channel, held);
    }
}

void AudioEngine::SetVolume(VoiceId id, float volume) {
    Voice* voice = Find(id);
    if (!voice) return;
    voice->volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumeAndPitch(SlotOfId(id));
}

float AudioEngine::Volume(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice ? voice->volume : 0.0f;
}

// The outputs cannot play backwards, so a negative pitch holds the sound still.
void AudioEngine::SetPitch(VoiceId id, float pitch) {
    Voice* voice = Find(id);
    if (!voice) return;
    // std::max returns its first argument when the comparison is false, so a NaN would pass
    // through the clamp below.
    YC_ASSERT(!std::isnan(pitch), "pitch must be a number");
    voice->pitch = std::max(pitch, 0.0f);
    ApplyVolumeAndPitch(SlotOfId(id));
}

float AudioEngine::Pitch(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice ? voice->pitch : 1.0f;
}

void AudioEngine::SetLoop(VoiceId id, bool loop) {
    Voice* voice = Find(id);
    if (!voice) return;
    voice->loop = loop;
    if (voice->channel >= 0) backend_->SetLoop(voice->channel, loop);
}

bool AudioEngine::Loop(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice && voice->loop;
}

// Looks at the voice's own pause only. A paused channel still counts as active, so a voice held by
// the listener pause is reported as playing.
bool AudioEngine::IsPlaying(VoiceId id) const {
    const Voice* voice = Find(id);
    if (!voice || voice->paused) return false;
    if (voice->channel >= 0 && backend_->IsActive(voice->channel)) return true;
    std::uint32_t slot = SlotOfId(id);
    for (const OneShot& shot : oneShots_) {
        if (shot.voiceSlot == slot && backend_->IsActive(shot.channel)) return true;
    }
    return false;
}

float AudioEngine::PlaybackTime(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice && voice->channel >= 0 ? backend_->PlaybackTime(voice->channel) : 0.0f;
}

void AudioEngine::SetListenerPaused(bool paused) {
    if (paused == listenerPaused_) return;
    // Set before the loop, so that the held state worked out for each voice already sees the new
    // value.
    listenerPaused_ = paused;
    voices_.ForEachIndexed([this](std::uint32_t slot, Voice&) { ApplyPause(slot); });
}

void AudioEngine::SetMasterVolume(float volume) {
    // Kept here as well as in the output, because Use passes it on to each output that takes over.
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetMasterGain(masterVolume_);
}

void AudioEngine::Update(float unscaledDeltaSeconds) {
    // A wait of zero seconds only polls, so a slow opening never stalls the frame. The handover
    // comes first, so the rest of the step works on the new output.
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) FinishOpening();
    backend_->Advance(std::max(unscaledDeltaSeconds, 0.0f));
    for (OneShot& shot : oneShots_) {
        if (shot.voiceSlot == 0 || backend_->IsActive(shot.channel)) continue;
        backend_->Stop(shot.channel);  // lets go of the clip
        shot.voiceSlot = 0;
    }
}

void AudioEngine::SetPlayLogEnabled(bool enabled) { playLogEnabled_ = enabled; }

void AudioEngine::LogStart(const AudioClip& clip, float volume, float pitch, bool oneShot) {
    if (playLogEnabled_) playLog_.push_back(PlayLogEntry{clip.name(), volume, pitch, oneShot});
}

bool AudioEngine::RenderLoopback(int frames, std::vector<float>& out) {
    // When the output cannot render, the last measured level stays as it was.
    if (!backend_->Render(frames, out)) return false;
    lastRenderLevel_ = Measure(out);
    return true;
}

// Returns the root mean square and the peak magnitude: samples 0.6 and -0.8 have squares summing
// to 1.0, so the level is sqrt(0.5), about 0.707, and the peak is 0.8. Empty input returns early
// to avoid dividing by zero.
AudioLevel AudioEngine::Measure(std::span<const float> samples) {
    if (samples.empty()) return {};
    double sumSquares = 0.0;
    float peak = 0.0f;
    for (float s : samples) {
        sumSquares += static_cast<double>(s) * s;
        peak = std::max(peak, std::fabs(s));
    }
    return {static_cast<float>(std::sqrt(sumSquares / samples.size())), peak};
}

}  // namespace yc
