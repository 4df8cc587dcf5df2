#include "engine/sdk/EspeakSynthesizer.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <cstdio>
#include <cstdlib>

namespace yc {
namespace {

// Normal speech as espeak-ng defines it.
constexpr int kNormalVolume = 100;  // percent
constexpr int kNormalPitch = 50;    // 0..100

// What the synthesis callback fills; the callback has no other way to reach it.
struct Job {
    std::vector<float>* pcm = nullptr;
    const std::function<bool()>* cancelled = nullptr;
    bool wasCancelled = false;
};
// Set only while espeak_ng_Synthesize runs. It points at a local of Synthesize, which holds
// because synchronous output calls back before that call returns.
Job* currentJob = nullptr;

int OnSamples(short* samples, int count, espeak_EVENT*) {
    Job& job = *currentJob;
    if (samples && count > 0) {
        // Scales 16-bit samples to the range from -1 up to just below 1: 16384 becomes 0.5 and
        // -32768 becomes -1.
        for (int i = 0; i < count; ++i) job.pcm->push_back(static_cast<float>(samples[i]) / 32768.0f);
    }
    // Polled once per callback, after its samples are stored, so a cancelled job leaves the audio
    // made so far in pcm.
    if ((*job.cancelled)()) {
        job.wasCancelled = true;
        return 1;  // tells espeak-ng to stop
    }
    return 0;
}

// espeak-ng's own wording of a failure, with the file it concerns.
std::string DescribeStatus(espeak_ng_STATUS status, espeak_ng_ERROR_CONTEXT context) {
    char* text = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&text, &size);
    if (!stream) return "espeak-ng error " + std::to_string(static_cast<int>(status));
    espeak_ng_PrintStatusCodeMessage(status, stream, context);
    // Closing the stream flushes it and settles text and size; the buffer then belongs to this
    // function, which frees it after the copy.
    std::fclose(stream);
    std::string message(text, size);
    std::free(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '.')) message.pop_back();
    return message;
}

TextToSpeech::Voice VoiceFrom(const espeak_VOICE& v) {
    // languages is a list of (priority byte, name) pairs; the first is the voice's own.
    std::string language = v.languages && v.languages[0] ? v.languages + 1 : "";
    return {v.name ? v.name : "", v.identifier ? v.identifier : "", language};
}

}  // namespace

EspeakSynthesizer& EspeakSynthesizer::Instance() {
    static EspeakSynthesizer synthesizer;
    return synthesizer;
}

Result<> EspeakSynthesizer::Start(const std::string& dataPath) {
    if (started_) return usable_ ? Result<>() : Fail(whyNot_);
    started_ = true;
    espeak_ng_InitializePath(dataPath.empty() ? nullptr : dataPath.c_str());
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    if (status != ENS_OK) {
        whyNot_ = "no espeak-ng data (" + DescribeStatus(status, context) + ")";
        espeak_ng_ClearErrorContext(&context);
        return Fail(whyNot_);
    }
    // Synchronous and without the speak-audio flag: samples come back through the callback and espeak-ng
    // never plays them itself. Its output layer still reaches for a sound server while it starts up,
    // which is why a headless run points it at none before any thread exists (app/main.cpp).
    status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
    if (status != ENS_OK) {
        whyNot_ = "espeak-ng output did not start (" + DescribeStatus(status, nullptr) + ")";
        return Fail(whyNot_);
    }
    espeak_SetSynthCallback(OnSamples);
    sampleRate_ = espeak_ng_GetSampleRate();
    if (const espeak_VOICE** list = espeak_ListVoices(nullptr)) {
        for (; *list; ++list) voices_.push_back(VoiceFrom(**list));
    }
    if (voices_.empty() || sampleRate_ <= 0) {
        whyNot_ = "espeak-ng has no voices installed";
        return Fail(whyNot_);
    }
    usable_ = true;
    return {};
}

Result<bool> EspeakSynthesizer::Synthesize(std::string_view text, const std::string& voiceIdentifier,
                                           const std::function<bool()>& cancelled, std::vector<float>& pcm) {
    pcm.clear();
    if (!usable_) return Fail(whyNot_);
    if (espeak_ng_SetVoiceByName(voiceIdentifier.c_str()) != ENS_OK)
        return Fail("espeak-ng has no voice \"" + voiceIdentifier + "\"");
    espeak_ng_SetParameter(espeakRATE, espeakRATE_NORMAL, 0);
    espeak_ng_SetParameter(espeakVOLUME, kNormalVolume, 0);
    espeak_ng_SetParameter(espeakPITCH, kNormalPitch, 0);

    Job job{&pcm, &cancelled, false};
    currentJob = &job;
    std::string terminated(text);
    espeak_ng_STATUS status = espeak_ng_Synthesize(terminated.c_str(), terminated.size() + 1, 0, POS_CHARACTER, 0,
                                                   espeakCHARS_UTF8, nullptr, nullptr);
    currentJob = nullptr;
    if (job.wasCancelled) return false;
    if (status != ENS_OK) return Fail(DescribeStatus(status, nullptr));
    return true;
}

}  // namespace yc
