#pragma once
// Makes the rewarded count-down overlay reachable from any script: enabling
// `FakeLoadingCanvas` (the object that carries LoadingRewardedAd) is how game code asks
// for the free-coins ad, after setting the ad manager's `rewardedAdName`.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

class GameObject;

class FakeLoadingReward : public Behaviour {
public:
    // This scene's holder, set on its first frame (and at creation, so a request made before
    // the first frame is not lost).
    static Ref<FakeLoadingReward> instance;
    Ref<GameObject> FakeLoadingCanvas;

    void Awake() override;
    void Start() override;
};

}  // namespace yc
