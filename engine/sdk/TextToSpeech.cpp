/*
 * Turns text into audible speech across two threads. Speak stamps a request with a generation
 * number and leaves it in a one-place slot; the worker thread takes it, synthesises a clip and
 * queues a result, and Deliver, run from Update or IsAvailable, plays that clip on the main
 * thread. The mutex guards the slot and the queues, while atomics carry the signals that are read
 * without it. A newer Speak or Stop raises the generation, which both cancels synthesis under way
 * and disqualifies results already queued. Update has to keep running, or finished speech is not
 * played.
 */
#include "engine/sdk/TextToSpeech.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/sdk/EspeakSynthesizer.h"

namespace yc {
namespace {

constexpr size_t kRecentUtterances = 32;
// Room kept in the request's strings, so handing a sentence to the worker never allocates.
constexpr size_t kReservedText = 512;
constexpr size_t kReservedVoiceText = 64;

// The reserved sizes are no limit: a longer text still fits, at the cost of one allocation, and
// the string then keeps the larger storage.
void Reserve(std::string& text, TextToSpeech::Voice& voice) {
    text.reserve(kReservedText);
    for (std::string* s : {&voice.name, &voice.identifier, &voice.language}) s->reserve(kReservedVoiceText);
}

std::function<void(std::string_view)>& MessageSink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}

std::unique_ptr<TextToSpeech>& Instance() {
    // Touched first, so the audio engine is torn down after the facility at exit.
    AudioEngine::Get();
    static std::unique_ptr<TextToSpeech> instance;
    return instance;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Folds ASCII letters alone, independent of the locale, so "EN-US" equals "en-us" while bytes
    // outside A to Z must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// espeak-ng's own default, British English, else any English voice, else the first.
const TextToSpeech::Voice& DefaultVoiceIn(const std::vector<TextToSpeech::Voice>& voices) {
    for (const auto& v : voices) {
        if (v.identifier == "gmw/en") return v;
    }
    for (const auto& v : voices) {
        if (v.language.starts_with("en")) return v;
    }
    // Needs a non-empty list; callers come here only after checking that espeak-ng is available.
    return voices.front();
}

}  // namespace

struct TextToSpeech::Worker {
    struct Request {
        std::uint64_t generation = 0;
        std::string text;
        Voice voice;
    };
    struct Result {
        std::uint64_t generation = 0;
        bool spoken = false;
        std::string text;
        std::string voiceName;
        int sampleRate = 0;
        int samples = 0;
        std::shared_ptr<const AudioClip> clip;  // made here, so the main thread only hands it on
    };

    void Run();
    Result Synthesize(const Request& request);

    std::string dataPath;
    std::thread thread;
    // Atomic because the cancel check reads it in the middle of synthesis, without the mutex.
    std::atomic<bool> stopping{false};
    std::atomic<std::uint64_t> latest{0};  // the generation worth finishing
    std::atomic<bool> hasOutput{false};    // results or messages wait for the main thread

    std::mutex mutex;
    std::condition_variable wake;     // the worker waits for a request or the stop
    std::condition_variable started;  // the main thread waits for espeak-ng to be up
    bool isStarted = false;
    bool available = false;
    std::vector<Voice> voices;  // filled before isStarted, read-only after
    // The newest request. Its strings are swapped with the worker's own, never moved out, so
    // both keep their storage and Speak assigns into it without allocating once warmed up.
    Request pending;
    bool hasPending = false;
    std::vector<Result> results;
    std::vector<std::string> messages;

    // Main thread only: the drained queues, kept to reuse their storage.
    std::vector<Result> drainedResults;
    std::vector<std::string> drainedMessages;
};

void TextToSpeech::Worker::Run() {
    EspeakSynthesizer& synth = EspeakSynthesizer::Instance();
    const yc::Result<> begun = synth.Start(dataPath);
    const bool ok = begun.Ok();
    {
        // The voices and the availability are stored under the same lock as isStarted, so a main
        // thread that has seen isStarted can read both afterwards without locking.
        std::lock_guard lock(mutex);
        isStarted = true;
        available = ok;
        if (ok) voices = synth.Voices();
        if (!ok) {
            messages.push_back("speech: " + begun.Error() + ", speaking silently");
            hasOutput = true;
        }
    }
    started.notify_all();
    Request request;
    Reserve(request.text, request.voice);
    for (;;) {
        {
            std::unique_lock lock(mutex);
            // The predicate covers spurious wake-ups and a request that arrived while the worker
            // was busy. Stopping is tested first, so a request still waiting at shutdown is
            // abandoned.
            wake.wait(lock, [&] { return stopping || hasPending; });
            if (stopping) return;
            request.generation = pending.generation;
            std::swap(request.text, pending.text);
            std::swap(request.voice, pending.voice);
            hasPending = false;
        }
        Result result = Synthesize(request);
        if (stopping) return;
        std::lock_guard lock(mutex);
        results.push_back(std::move(result));
        // Raised while the mutex is still held and after the push, so a Deliver that sees the flag
        // also finds the result once it gets the lock.
        hasOutput = true;
    }
}

TextToSpeech::Worker::Result TextToSpeech::Worker::Synthesize(const Request& request) {
    Result result{request.generation, false, request.text, request.voice.name, 0, 0, {}};
    // A result without a clip still goes back, so that Deliver can end the wait of a Speak made
    // before the start was known to have failed.
    if (!available) return result;
    const Voice& voice = request.voice.IsValid() ? request.voice : DefaultVoiceIn(voices);
    result.voiceName = voice.name;
    EspeakSynthesizer& synth = EspeakSynthesizer::Instance();
    result.sampleRate = synth.SampleRate();
    // Compares with the newest generation: if request 3 is being synthesised and Stop raises
    // latest to 4, this turns true and the work can end early.
    std::function<bool()> cancelled = [&] { return stopping || latest != request.generation; };
    std::vector<float> pcm;
    const yc::Result<bool> said = synth.Synthesize(result.text, voice.identifier, cancelled, pcm);
    result.spoken = said && *said;
    // Counted before the samples are moved into the clip, which leaves pcm without them.
    result.samples = static_cast<int>(pcm.size());
    if (result.spoken && !pcm.empty())
        result.clip = std::make_shared<const AudioClip>("speech", result.sampleRate, 1, std::move(pcm));
    // No flag is raised for this message here; Run raises hasOutput when it queues the result, and
    // both are then drained together.
    if (!said && !said.Error().empty()) {
        std::lock_guard lock(mutex);
        messages.push_back("speech: could not say \"" + result.text + "\": " + said.Error());
    }
    return result;
}

TextToSpeech& TextToSpeech::Get() {
    auto& instance = Instance();
    if (!instance) instance.reset(new TextToSpeech({}));
    return *instance;
}

void TextToSpeech::Init(std::string espeakDataPath) {
    auto& instance = Instance();
    // The old facility must be gone before the new one is built: its destructor joins the worker,
    // so two workers never use the one shared synthesizer at once.
    instance.reset();
    instance.reset(new TextToSpeech(std::move(espeakDataPath)));
}

void TextToSpeech::Shutdown() { Instance().reset(); }

// The sink lives apart from the facility, so it stays set through Init and Shutdown.
void TextToSpeech::SetMessageSink(std::function<void(std::string_view)> sink) { MessageSink() = std::move(sink); }

TextToSpeech::TextToSpeech(std::string espeakDataPath) : worker_(std::make_unique<Worker>()) {
    recent_.reserve(kRecentUtterances);
    Reserve(worker_->pending.text, worker_->pending.voice);
    worker_->dataPath = std::move(espeakDataPath);
    // Started last, since the worker reads dataPath at once. It holds a bare pointer to the
    // Worker, which stays valid because the destructor joins the thread before worker_ is
    // released.
    worker_->thread = std::thread([worker = worker_.get()] { worker->Run(); });
}

TextToSpeech::~TextToSpeech() {
    {
        std::lock_guard lock(worker_->mutex);
        // Set under the mutex although it is atomic: otherwise it could change between the
        // worker's predicate check and its sleep, the notification would be missed and join would
        // hang.
        worker_->stopping = true;
    }
    worker_->wake.notify_all();
    worker_->thread.join();
    AudioEngine::Get().DestroyVoice(playbackVoice_);
}

void TextToSpeech::Say(std::string_view message) {
    if (MessageSink()) {
        MessageSink()(message);
    } else {
        // The length is passed explicitly because a string_view need not end in a null character.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    }
}

void TextToSpeech::WaitUntilStarted() {
    // started_ is the main thread's own copy of isStarted, so later calls skip the lock.
    if (started_) return;
    std::unique_lock lock(worker_->mutex);
    worker_->started.wait(lock, [&] { return worker_->isStarted; });
    started_ = true;
}

bool TextToSpeech::IsAvailable() {
    WaitUntilStarted();
    // Delivers at once, so a failed start is reported before the caller learns that speech is
    // unavailable.
    Deliver();
    return worker_->available;
}

const std::vector<TextToSpeech::Voice>& TextToSpeech::Voices() {
    WaitUntilStarted();
    return worker_->voices;
}

TextToSpeech::Voice TextToSpeech::FindVoiceByName(std::string_view name) {
    if (!IsAvailable()) return {};
    const std::vector<Voice>& voices = worker_->voices;
    for (const Voice& v : voices) {
        // The first match in list order wins, so a language shared by several voices gives the
        // earliest of them.
        if (EqualsIgnoringCase(v.name, name) || EqualsIgnoringCase(v.identifier, name) ||
            EqualsIgnoringCase(v.language, name)) {
            return v;
        }
    }
    const Voice& fallback = DefaultVoiceIn(voices);
    Say("speech: no voice named \"" + std::string(name) + "\", speaking with \"" + fallback.name + "\"");
    return fallback;
}

void TextToSpeech::Speak(std::string_view text, const Voice& voice) {
    Stop();
    // Stop has already run, so an empty text just silences the current speech. Before the start is
    // known to be over, the request is queued rather than making the caller wait.
    if (text.empty() || (started_ && !worker_->available)) return;
    awaitingSpeech_ = true;
    {
        std::lock_guard lock(worker_->mutex);
        Worker::Request& pending = worker_->pending;
        pending.generation = generation_;
        pending.text.assign(text);
        pending.voice.name.assign(voice.name);
        pending.voice.identifier.assign(voice.identifier);
        pending.voice.language.assign(voice.language);
        worker_->hasPending = true;
    }
    worker_->wake.notify_one();
}

void TextToSpeech::Stop() {
    // Raised before the slot is emptied, so a request the worker has already taken is cancelled
    // too. Speak relies on this step for the fresh number it stamps on its request.
    worker_->latest = ++generation_;
    awaitingSpeech_ = false;
    AudioEngine::Get().Stop(playbackVoice_);
    std::lock_guard lock(worker_->mutex);
    worker_->hasPending = false;
}

// The flag covers the time from Speak to delivery, and the audio engine covers playback. Deliver
// clears the flag, so polling this without calling Update can wait forever.
bool TextToSpeech::IsSpeaking() const { return awaitingSpeech_ || AudioEngine::Get().IsPlaying(playbackVoice_); }

void TextToSpeech::Update() { Deliver(); }

// Hands what the worker finished to the audio engine; speech overtaken by a newer Speak or a
// Stop is dropped here, so it is never heard.
void TextToSpeech::Deliver() {
    Worker& w = *worker_;
    // A frame with nothing to collect costs one atomic exchange and no lock. The flag is cleared
    // before the queues are taken, so output added later raises it again.
    if (!w.hasOutput.exchange(false)) return;
    {
        std::lock_guard lock(w.mutex);
        // The drained lists were cleared last time, so the worker gets back empty vectors that
        // keep their capacity, and the lock is held just for two swaps.
        std::swap(w.results, w.drainedResults);
        std::swap(w.messages, w.drainedMessages);
    }
    for (const std::string& message : w.drainedMessages) Say(message);
    w.drainedMessages.clear();
    for (Worker::Result& result : w.drainedResults) {
        if (result.generation != generation_) continue;
        // Cleared before the clip is checked, so speech that failed or came out empty also ends
        // IsSpeaking.
        awaitingSpeech_ = false;
        if (!result.clip) continue;
        AudioEngine& audio = AudioEngine::Get();
        if (!audio.IsValid(playbackVoice_)) playbackVoice_ = audio.CreateVoice();
        audio.SetClip(playbackVoice_, std::move(result.clip));
        // PlaybackVoice gives out this voice's id, so settings changed through it are put back
        // before each utterance.
        audio.SetVolume(playbackVoice_, 1.0f);
        audio.SetPitch(playbackVoice_, 1.0f);
        audio.SetLoop(playbackVoice_, false);
        audio.Play(playbackVoice_);
        ++utteranceCount_;
        // The list's storage is reserved up front, so keeping an utterance never allocates here.
        if (recent_.size() == kRecentUtterances) recent_.erase(recent_.begin());
        recent_.push_back({std::move(result.text), std::move(result.voiceName), result.samples, result.sampleRate});
    }
    w.drainedResults.clear();
}

}  // namespace yc
