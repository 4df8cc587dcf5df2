#pragma once
// The daily-bonus panel of the menu: hidden on the first frame, opened by its button. There is no
// daily video bonus yet, so its rewarded-video button is shown disabled, reading "No bonus today",
// rather than as a button that silently does nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

class Button;
class GameObject;

class DailyBonusScript : public Behaviour {
public:
    static constexpr const char* kNoBonus = "No bonus today";

    Ref<GameObject> DailyRewardPanel;
    Ref<Button> RewardedVideoButton;  // the panel's "Watch a video" button

    void DailyBonus_Btn();
    void RewardedVideo_Btn() {}

    void Start() override;
};

}  // namespace yc
