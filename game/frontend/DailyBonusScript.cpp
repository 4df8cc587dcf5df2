/*
 * Hides the reward panel at scene start and shows it on the button press, skipping an unset panel.
 */
#include "game/frontend/DailyBonusScript.h"

#include "engine/core/GameObject.h"

namespace yc {

void DailyBonusScript::Start() {
    if (GameObject* panel = DailyRewardPanel.Get()) panel->SetActive(false);
}

void DailyBonusScript::DailyBonus_Btn() {
    if (GameObject* panel = DailyRewardPanel.Get()) panel->SetActive(true);
}

}  // namespace yc
