#pragma once
// Every line the game speaks in a match, the briefings included, is also shown as a caption
// on the HUD while it is said, so a player without sound (or in a noisy
// room) gets the same news. The store key "Captions" (1 on, the default) switches them; it
// is read when the scene wakes. Without speech (no espeak-ng data) the caption still shows,
// for as long as the line would take to say. The box is part of the HUD: a line said while a
// panel hides the HUD (the start panel, which shows its briefing itself) is not shown after it.
//
// Say speaks at once and replaces the line still being said. Neither it nor the caption
// allocates once the label's storage has grown to the longest line (the builder reserves it).
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/sdk/TextToSpeech.h"

namespace yc {

class GameObject;
class Text;

class SpeechCaption : public Behaviour {
public:
    static Ref<SpeechCaption> instance;

    Ref<GameObject> panel;  // the caption's backdrop, shown while a line is captioned
    Ref<Text> caption;      // the line itself, on or below panel
    bool captionsOn = true;

    static constexpr std::size_t kLongestLine = 480;  // characters a caption keeps of a line
    // How long a line shows at least: about what speaking it takes at the normal rate.
    static float ReadingSeconds(std::size_t characters) { return 0.8f + 0.07f * static_cast<float>(characters); }

    // Speaks text with voice and captions it in the scene's caption, when there is one.
    static void Say(std::string_view text, const TextToSpeech::Voice& voice);
    // The same with a caption that reads differently from what is spoken ("9seconds" is
    // said the way the voice expects it, "9 seconds" is shown).
    static void Say(std::string_view spoken, std::string_view shown, const TextToSpeech::Voice& voice);
    bool IsShowing() const { return showing_; }
    // What the voice was last asked to say (speech is made on a worker, later).
    static std::string_view LastSpoken() { return lastSpoken_; }

    void Awake() override;
    void Update() override;

private:
    void Show(std::string_view text);
    void Hide();

    static std::string lastSpoken_;  // its storage kept from line to line
    bool showing_ = false;
    bool saidBehindPanel_ = false;  // the line came while a panel hid the caption's box
    float shownSeconds_ = 0;        // real time, since speech plays in real time
    float readingSeconds_ = 0;      // the least time this line shows
};

}  // namespace yc
