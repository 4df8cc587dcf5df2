#pragma once
// Makes the interstitial count-down overlay reachable from any script: enabling
// `FakeLoadingCanvas` (the object that carries LoadingInterstitialAd) is how game code asks
// for an interstitial, after setting the choices record's `interstitial`.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

class GameObject;

class FakeLoadingInterstitial : public Behaviour {
public:
    // This scene's holder, set on its first frame (and at creation, so a request made before
    // the first frame is not lost).
    static Ref<FakeLoadingInterstitial> instance;
    Ref<GameObject> FakeLoadingCanvas;

    void Awake() override;
    void Start() override;
};

}  // namespace yc
