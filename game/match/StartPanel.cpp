/*
 * Runs the panel shown before a match and builds the fact lines under its title. The caller asks
 * IsSkipped first and opens the panel only when that is false; Open then speaks the briefing and
 * schedules the message on which the controller shows Play. Apart from the skip key the class
 * keeps no state, so the panel and button are passed in each time.
 */
#include "game/match/StartPanel.h"

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/data/PrefKeys.h"
#include "game/match/HudLabel.h"
#include "game/match/SpeechCaption.h"

namespace yc {

// A key that was never stored reads 0, so a new player sees the help.
bool StartPanel::IsSkipped() const { return PlayerPrefs::GetInt(skipKey_, 0) != 0; }

void StartPanel::Open(Behaviour& owner, GameObject* panel, GameObject* playButton, bool hidePlayButton,
                      const Text* briefing, const TextToSpeech::Voice& voice) const {
    if (panel) panel->SetActive(true);
    if (hidePlayButton && playButton) playButton->SetActive(false);
    // Without a bow the shop's equipment check shows its error panel; the briefing waits.
    if (PlayerPrefs::GetInt(PrefKeys::kUseBow, 0) < 1) return;
    // Without a briefing label an empty line goes to Say, which also hides any caption still
    // showing.
    SpeechCaption::Say(briefing ? std::string_view(briefing->text) : std::string_view(), voice);
    // The call goes to the owner by name, so the controller must answer to this message or a
    // hidden Play button stays hidden.
    owner.Invoke(kShowPlayButtonMessage, kPlayButtonDelaySeconds);
}

void StartPanel::ToggleNoShowAgain() const {
    PlayerPrefs::SetInt(skipKey_, PlayerPrefs::GetInt(skipKey_, 0) != 1 ? 1 : 0);
}

void StartPanel::Close(GameObject* panel) {
    if (panel && panel->activeSelf()) panel->SetActive(false);
}

void StartPanel::ShowPlayButton(GameObject* playButton) {
    if (playButton) playButton->SetActive(true);
}

namespace {
constexpr std::string_view kDot = " \u00b7 ";

// Only exactly 1 takes the singular: "1 arrow", but "0 arrows".
std::string Count(int n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}
}  // namespace

std::string StartPanel::LevelTitle(int level) { return "Level " + std::to_string(level); }

std::string StartPanel::LevelFacts(int requiredScore, int arrows) {
    return "Goal " + Count(requiredScore, "point", "points") + std::string(kDot) + Count(arrows, "arrow", "arrows");
}

std::string StartPanel::TimeFacts(float seconds, int best) {
    // The formatted view may point into this local buffer, so it's copied into the returned string
    // before the function ends.
    std::array<char, 24> buffer{};
    const std::string_view time = HudLabel::Format(buffer, seconds, HudLabel::Decimals::General, " s");
    return std::string(time) + " on the clock" + std::string(kDot) + "best " + std::to_string(best);
}

std::string StartPanel::DistanceFacts(int lives, float bestMetres) {
    std::array<char, 24> buffer{};
    const std::string_view best = HudLabel::Format(buffer, bestMetres, HudLabel::Decimals::One, " M");
    return Count(lives, "life", "lives") + std::string(kDot) + "best " + std::string(best);
}

std::string StartPanel::TwoPlayerFacts(int arrowsEach) {
    return Count(arrowsEach, "arrow", "arrows") + " each" + std::string(kDot) + "the higher total wins";
}

}  // namespace yc
