#pragma once
// espeak-ng for the speech worker. espeak-ng keeps global state, is not thread-safe, and does
// not survive being shut down and started again within one process, so it is started once, on
// first use, and stays up until the process ends. Only the speech worker calls it, one worker
// at a time.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/sdk/TextToSpeech.h"

namespace yc {

class EspeakSynthesizer {
public:
    static EspeakSynthesizer& Instance();

    // Starts espeak-ng the first time, with its data folder (empty: espeak-ng's own search);
    // later calls keep the first outcome. Fails, with the reason, when no voice can speak.
    Result<> Start(const std::string& dataPath);

    int SampleRate() const { return sampleRate_; }  // Hz
    const std::vector<TextToSpeech::Voice>& Voices() const { return voices_; }

    // Mono float PCM at SampleRate() for text, with the voice of the given espeak-ng
    // identifier at normal rate, pitch and volume. cancelled is polled while synthesis runs
    // and stops it. True when spoken, false when cancelled; a failure when synthesis failed.
    Result<bool> Synthesize(std::string_view text, const std::string& voiceIdentifier,
                            const std::function<bool()>& cancelled, std::vector<float>& pcm);

private:
    EspeakSynthesizer() = default;

    bool started_ = false;
    bool usable_ = false;
    std::string whyNot_;
    int sampleRate_ = 0;
    std::vector<TextToSpeech::Voice> voices_;
};

}  // namespace yc
