#pragma once
// The process-wide audio engine. Voices are what audio sources play through: each voice has
// a clip of its own, and any number of one-shots that overlap it and each other, all at the
// voice's volume and pitch. Main thread only.
//
// Until Init picks an output the engine plays silently on the null output, so code that makes
// sound runs anywhere. Ids of destroyed voices, or of voices from before a Shutdown, are
// ignored by every call.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackendKind.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceId.h"
#include "engine/core/Result.h"
#include "engine/core/SlotTable.h"

namespace yc {

class AudioBackend;

// One start of a clip, as kept by the play log.
struct PlayLogEntry {
    std::string clipName;
    float volume = 1.0f;  // the voice's volume times the one-shot's scale, before the master volume
    float pitch = 1.0f;
    bool oneShot = false;
};

// Loudness of a block of samples, linear (1 = full scale).
struct AudioLevel {
    float rms = 0.0f;
    float peak = 0.0f;
};

class AudioEngine {
public:
    static constexpr int kLoopbackSampleRate = 48000;  // Hz; loopback renders interleaved stereo

    static AudioEngine& Get();
    // Opens the wanted output and returns the one in use: Auto, Device and Loopback fall back
    // to Null, with one message, when their output does not open. Re-initialising first shuts
    // the current output down.
    static AudioBackendKind Init(AudioBackendKind wanted);
    // Like Init, but opens the output on a worker thread and returns at once, so a start-up does not
    // wait for the sound device (OpenAL's open takes ten milliseconds or more). Until it is open the
    // engine plays on the null output; Update then moves every voice over to it: a voice's own clip
    // that is still playing (music, a looped sound) starts again from its beginning on the new output,
    // while one-shots started meanwhile are dropped, as they would be late for what they belong to.
    // A failed open falls back to Null with Init's one message, said from Update.
    static void InitInBackground(AudioBackendKind wanted);
    // Closes the output; every voice is gone and every id becomes stale.
    static void Shutdown();
    // Where warnings go; by default stderr. An empty function restores the default.
    static void SetMessageSink(std::function<void(std::string_view)> sink);

    // The output in use; Null while one opens in the background.
    AudioBackendKind Backend() const;
    // An output is being opened in the background and is not in use yet.
    bool Opening() const { return opening_.valid(); }
    // Waits for an output opening in the background and puts it in use; nothing when none is.
    void FinishOpening();

    VoiceId CreateVoice();
    void DestroyVoice(VoiceId id);
    bool IsValid(VoiceId id) const;

    // Stops the voice's own clip; its one-shots carry on.
    void SetClip(VoiceId id, AudioClipPtr clip);
    AudioClipPtr Clip(VoiceId id) const;
    // Plays the voice's clip from its start, and lifts a pause of the voice.
    void Play(VoiceId id);
    // Stops the voice's clip and all its one-shots.
    void Stop(VoiceId id);
    // Holds the clip and the one-shots where they are; a paused voice is not playing.
    void Pause(VoiceId id);
    void UnPause(VoiceId id);
    // Fire and forget: plays clip once at volume × volumeScale, over whatever the voice plays.
    void PlayOneShot(VoiceId id, AudioClipPtr clip, float volumeScale = 1.0f);

    void SetVolume(VoiceId id, float volume);  // 0..1, clamped
    float Volume(VoiceId id) const;
    void SetPitch(VoiceId id, float pitch);  // speed factor; clip time runs pitch times real time; >= 0
    float Pitch(VoiceId id) const;
    void SetLoop(VoiceId id, bool loop);
    bool Loop(VoiceId id) const;

    // True while the clip or any one-shot of the voice plays, also while the listener is paused.
    bool IsPlaying(VoiceId id) const;
    // Seconds into the voice's own clip (clip time, so pitch 2 moves it twice as fast).
    float PlaybackTime(VoiceId id) const;

    // Holds every voice, like pausing the whole output; unpausing resumes each where it was.
    // Sounds started meanwhile wait for the unpause.
    void SetListenerPaused(bool paused);
    bool ListenerPaused() const { return listenerPaused_; }
    void SetMasterVolume(float volume);  // 0..1, clamped
    float MasterVolume() const { return masterVolume_; }

    // Once a frame with real (unscaled) time: puts an output opened in the background in use once it
    // is open, advances the null output's clocks and frees the channels of one-shots that have ended.
    void Update(float unscaledDeltaSeconds);

    // For tests and diagnostics: every start of a clip while enabled. Off by default.
    void SetPlayLogEnabled(bool enabled);
    const std::vector<PlayLogEntry>& PlayLog() const { return playLog_; }
    void ClearPlayLog() { playLog_.clear(); }

    // Loopback output only: mixes the next frames into out (interleaved stereo at
    // kLoopbackSampleRate) and meters them. False on other outputs.
    bool RenderLoopback(int frames, std::vector<float>& out);
    AudioLevel LastRenderLevel() const { return lastRenderLevel_; }
    static AudioLevel Measure(std::span<const float> samples);

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;
    ~AudioEngine();

private:
    struct Voice {
        AudioClipPtr clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        int channel = -1;  // of the voice's own clip; -1 when the output had none to give
    };
    struct OneShot {
        int channel = -1;
        std::uint32_t voiceSlot = 0;  // 0 while the channel is free
        float volumeScale = 1.0f;
    };

    // An output as opened, or the reason it is not; made on any thread, touching nothing of the engine.
    using Opened = Result<std::unique_ptr<AudioBackend>>;

    AudioEngine();
    static Opened OpenOutput(AudioBackendKind wanted);
    void Use(AudioBackendKind wanted, Opened opened);
    void MoveVoicesTo(AudioBackend& next);
    void Close();
    void Say(std::string_view message);
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    int FreeOneShotChannel();
    void StopOneShotsOf(std::uint32_t slot);
    void ApplyVolumeAndPitch(std::uint32_t slot);
    void ApplyPause(std::uint32_t slot);
    bool HeldPaused(const Voice& voice) const { return voice.paused || listenerPaused_; }
    void LogStart(const AudioClip& clip, float volume, float pitch, bool oneShot);

    std::unique_ptr<AudioBackend> backend_;
    std::future<Opened> opening_;  // valid while an output opens on the worker
    AudioBackendKind openingKind_ = AudioBackendKind::Null;
    SlotTable<Voice, VoiceSlot, kVoiceSlotMask, kVoiceGenerationMask> voices_;
    std::vector<OneShot> oneShots_;
    bool listenerPaused_ = false;
    float masterVolume_ = 1.0f;
    bool playLogEnabled_ = false;
    bool toldNoChannel_ = false;
    std::vector<PlayLogEntry> playLog_;
    AudioLevel lastRenderLevel_;
};

}  // namespace yc
