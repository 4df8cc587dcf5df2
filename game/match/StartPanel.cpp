#include "game/match/StartPanel.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/data/PrefKeys.h"
#include "game/match/SpeechCaption.h"

namespace yc {

bool StartPanel::IsSkipped() const { return PlayerPrefs::GetInt(skipKey_, 0) != 0; }

void StartPanel::Open(Behaviour& owner, GameObject* panel, GameObject* playButton, bool hidePlayButton,
                      const Text* briefing, const TextToSpeech::Voice& voice) const {
    if (panel) panel->SetActive(true);
    if (hidePlayButton && playButton) playButton->SetActive(false);
    // Without a bow the shop's equipment check shows its error panel; the briefing waits.
    if (PlayerPrefs::GetInt(PrefKeys::kUseBow, 0) < 1) return;
    SpeechCaption::Say(briefing ? std::string_view(briefing->text) : std::string_view(), voice);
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

}  // namespace yc
