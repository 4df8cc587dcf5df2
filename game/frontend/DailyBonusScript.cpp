/*
 * Start hides the reward panel and sets its video button to the disabled state and label, so
 * opening the panel later only has to show it. Unset references are skipped.
 */
#include "game/frontend/DailyBonusScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace yc {

void DailyBonusScript::Start() {
    if (GameObject* panel = DailyRewardPanel.Get()) panel->SetActive(false);
    if (Button* watch = RewardedVideoButton.Get()) {
        watch->interactable = false;
        if (Text* label = watch->GetComponentInChildren<Text>(true)) label->text = kNoBonus;
    }
}

void DailyBonusScript::DailyBonus_Btn() {
    if (GameObject* panel = DailyRewardPanel.Get()) panel->SetActive(true);
}

}  // namespace yc
