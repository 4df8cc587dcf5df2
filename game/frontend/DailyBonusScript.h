#pragma once
// The daily-bonus panel of the menu: hidden on the first frame, opened by its button. Its
// rewarded-video button does nothing yet.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

class GameObject;

class DailyBonusScript : public Behaviour {
public:
    Ref<GameObject> DailyRewardPanel;

    void DailyBonus_Btn();
    void RewardedVideo_Btn() {}

    void Start() override;
};

}  // namespace yc
