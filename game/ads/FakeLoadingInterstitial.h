#pragma once
// The count-down overlay in front of every interstitial the game asks for.
// Enabling its canvas is the request. The count-down itself comes with the ad work;
// for now the overlay closes at once and gives the game its time back.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

class GameObject;

class FakeLoadingInterstitial : public Behaviour {
public:
    static Ref<FakeLoadingInterstitial> instance;
    Ref<GameObject> FakeLoadingCanvas;

    void Awake() override;
};

}  // namespace yc
