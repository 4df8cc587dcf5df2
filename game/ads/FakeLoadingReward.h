#pragma once
// The count-down overlay in front of every rewarded advert the game asks for (free coins in the menu).
// Enabling its canvas is the request. The count-down and the hand-over to the ad managers come with the
// ad work; until then the overlay is there and does nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

class GameObject;

class FakeLoadingReward : public Behaviour {
public:
    static Ref<FakeLoadingReward> instance;
    Ref<GameObject> FakeLoadingCanvas;

    void Awake() override;
};

}  // namespace yc
