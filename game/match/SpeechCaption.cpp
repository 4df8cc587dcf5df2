/*
 * Speaks a line and shows it as a caption through the scene's current instance. Say starts the
 * speech and fills the label; Update then hides the panel once the reading time has passed and the
 * voice is silent.
 */
#include "game/match/SpeechCaption.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/data/PrefKeys.h"

namespace yc {

Ref<SpeechCaption> SpeechCaption::instance;

void SpeechCaption::Awake() {
    instance = this;
    captionsOn = PlayerPrefs::GetInt(PrefKeys::kCaptions, 1) != 0;
    if (Text* label = caption.Get()) label->text.reserve(kLongestLine);
    Hide();
}

void SpeechCaption::Say(std::string_view text, const TextToSpeech::Voice& voice) {
    TextToSpeech::Get().Speak(text, voice);
    // Speech has already started by here, so a scene without a caption, or captions switched off,
    // still gets the voice.
    if (SpeechCaption* shown = instance.Get(); shown && shown->captionsOn) shown->Show(text);
}

void SpeechCaption::Show(std::string_view text) {
    // An empty line clears the caption before it instead of leaving an empty panel up.
    if (text.empty()) {
        Hide();
        return;
    }
    text = text.substr(0, kLongestLine);
    if (Text* label = caption.Get()) label->text.assign(text);
    SetActive(panel, true);
    showing_ = true;
    shownSeconds_ = 0;
    // Taken after the cut, so it's bounded: 40 characters give 3.6 s, the full 480 give 34.4 s.
    readingSeconds_ = ReadingSeconds(text.size());
}

void SpeechCaption::Hide() {
    SetActive(panel, false);
    showing_ = false;
}

void SpeechCaption::Update() {
    if (!showing_) return;
    shownSeconds_ += Time::unscaledDeltaTime();
    // Shown while the voice speaks, and never shorter than the line takes to read.
    if (shownSeconds_ >= readingSeconds_ && !TextToSpeech::Get().IsSpeaking()) Hide();
}

}  // namespace yc
