#pragma once
// The start panel every mode opens on its first frame: skipped at once when the
// mode's help-skip key is set, otherwise shown; when a bow is equipped it speaks
// the briefing and has the controller call "wait_to_play" 2 s of game time later,
// which shows the Play button. The don't-show-again toggle flips the same key.
#include <string>
#include <string_view>

#include "engine/sdk/TextToSpeech.h"

namespace yc {

class Behaviour;
class GameObject;
class Text;

class StartPanel {
public:
    // skipKey: "ArcadeSkipHelp", "TimeSkipHelp" or "DistanceSkipHelp".
    explicit StartPanel(std::string_view skipKey) : skipKey_(skipKey) {}

    static constexpr float kPlayButtonDelaySeconds = 2;
    static constexpr std::string_view kShowPlayButtonMessage = "wait_to_play";

    // The key reads non-zero: the caller starts play instead of opening the panel.
    bool IsSkipped() const;
    // Shows the panel (and hides the Play button when asked); with a bow equipped speaks
    // the briefing's current text (captioned) and schedules owner's "wait_to_play".
    void Open(Behaviour& owner, GameObject* panel, GameObject* playButton, bool hidePlayButton, const Text* briefing,
              const TextToSpeech::Voice& voice) const;
    // Writes 1 when the key reads anything but 1, else 0.
    void ToggleNoShowAgain() const;

    static void Close(GameObject* panel);
    static void ShowPlayButton(GameObject* playButton);

    std::string_view skipKey() const { return skipKey_; }

    // What the panel says under its title, so the player knows the match before it starts.
    static std::string LevelTitle(int level);                       // "Level 3"
    static std::string LevelFacts(int requiredScore, int arrows);   // "Goal 30 points · 4 arrows"
    static std::string TimeFacts(float seconds, int best);          // "10 s on the clock · best 240"
    static std::string DistanceFacts(int lives, float bestMetres);  // "3 lives · best 12.5 M"
    static std::string TwoPlayerFacts(int arrowsEach);              // "8 arrows each · the higher total wins"

private:
    std::string skipKey_;
};

}  // namespace yc
