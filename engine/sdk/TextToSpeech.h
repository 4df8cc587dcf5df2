#pragma once
// Speech for the game: find a voice by name and speak a text at once, at normal rate, pitch
// and volume. espeak-ng synthesises on one worker thread, so a sentence never stalls a frame;
// Update (once a frame, main thread) hands finished speech to the audio engine, which plays
// it on a voice of its own. Speaking again while speaking replaces the current speech.
// Without espeak-ng data the facility says so once and stays silent.
//
// Main thread only, apart from the worker it owns.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/VoiceId.h"

namespace yc {

class TextToSpeech {
public:
    struct Voice {
        std::string name;        // as espeak-ng lists it, e.g. "English (America)"
        std::string identifier;  // espeak-ng's voice file, e.g. "gmw/en-US"
        std::string language;    // e.g. "en-us"
        bool IsValid() const { return !identifier.empty(); }
    };

    // Speech that reached the audio engine, kept for tests and diagnostics.
    struct Utterance {
        std::string text;
        std::string voiceName;
        int samples = 0;     // mono
        int sampleRate = 0;  // Hz
    };

    // The process-wide facility; started with espeak-ng's own data search on first use.
    static TextToSpeech& Get();
    // (Re)starts the facility. espeakDataPath is espeak-ng's data folder or its parent; empty
    // lets espeak-ng search. espeak-ng starts once per process, so only the first start's
    // folder counts.
    static void Init(std::string espeakDataPath = {});
    // Stops the worker and the speech; the next Get starts again.
    static void Shutdown();
    // Where warnings go; by default stderr. An empty function restores the default.
    static void SetMessageSink(std::function<void(std::string_view)> sink);

    // False when espeak-ng found no data or no voices. The first call may wait for the worker
    // to start espeak-ng.
    bool IsAvailable();
    const std::vector<Voice>& Voices();  // valid until Shutdown
    // Matches the name, identifier or language, ignoring case. An unknown name falls back to
    // the default voice with one message; without espeak-ng data the voice is invalid.
    Voice FindVoiceByName(std::string_view name);

    // Replaces whatever is being said. An invalid voice speaks with the default voice.
    void Speak(std::string_view text, const Voice& voice);
    void Stop();
    // From Speak until the speech has played out (or was dropped).
    bool IsSpeaking() const;
    void Update();

    int UtteranceCount() const { return utteranceCount_; }
    const std::vector<Utterance>& RecentUtterances() const { return recent_; }  // the newest last
    VoiceId PlaybackVoice() const { return playbackVoice_; }

    TextToSpeech(const TextToSpeech&) = delete;
    TextToSpeech& operator=(const TextToSpeech&) = delete;
    ~TextToSpeech();

private:
    struct Worker;  // the thread, its queues and what it learnt from espeak-ng

    explicit TextToSpeech(std::string espeakDataPath);
    void WaitUntilStarted();
    void Say(std::string_view message);
    void Deliver();

    std::unique_ptr<Worker> worker_;
    std::uint64_t generation_ = 0;  // of the newest Speak or Stop
    bool awaitingSpeech_ = false;   // the newest Speak has not reached the audio engine yet
    bool started_ = false;
    VoiceId playbackVoice_ = kNullVoice;
    int utteranceCount_ = 0;
    std::vector<Utterance> recent_;
};

}  // namespace yc
