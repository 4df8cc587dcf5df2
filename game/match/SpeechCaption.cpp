#include "game/match/SpeechCaption.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/data/PrefKeys.h"

namespace yc {

Ref<SpeechCaption> SpeechCaption::instance;
std::string SpeechCaption::lastSpoken_;

void SpeechCaption::Awake() {
    instance = this;
    lastSpoken_.reserve(kLongestLine);
    captionsOn = PlayerPrefs::GetInt(PrefKeys::kCaptions, 1) != 0;
    if (Text* label = caption.Get()) label->text.reserve(kLongestLine);
    Hide();
}

void SpeechCaption::Say(std::string_view text, const TextToSpeech::Voice& voice) { Say(text, text, voice); }

void SpeechCaption::Say(std::string_view spoken, std::string_view shown, const TextToSpeech::Voice& voice) {
    lastSpoken_.assign(spoken.substr(0, kLongestLine));
    TextToSpeech::Get().Speak(spoken, voice);
    if (SpeechCaption* caption = instance.Get(); caption && caption->captionsOn) caption->Show(shown);
}

void SpeechCaption::Show(std::string_view text) {
    if (text.empty()) {
        Hide();
        return;
    }
    text = text.substr(0, kLongestLine);
    if (Text* label = caption.Get()) label->text.assign(text);
    SetActive(panel, true);
    // Said while a panel hides the HUD: the panel shows these words itself (the start panel its briefing).
    const GameObject* box = panel.Get();
    saidBehindPanel_ = box && !box->activeInHierarchy();
    showing_ = true;
    shownSeconds_ = 0;
    readingSeconds_ = ReadingSeconds(text.size());
}

void SpeechCaption::Hide() {
    SetActive(panel, false);
    showing_ = false;
}

void SpeechCaption::Update() {
    if (!showing_) return;
    // The panel that showed the words has gone: the line is not shown again in play.
    if (saidBehindPanel_ && panel && panel->activeInHierarchy()) {
        Hide();
        return;
    }
    shownSeconds_ += Time::unscaledDeltaTime();
    // Shown while the voice speaks, and never shorter than the line takes to read.
    if (shownSeconds_ >= readingSeconds_ && !TextToSpeech::Get().IsSpeaking()) Hide();
}

}  // namespace yc
