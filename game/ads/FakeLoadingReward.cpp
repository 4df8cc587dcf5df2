/*
 * Publishes the component through a static reference that other scripts use to reach it.
 */
#include "game/ads/FakeLoadingReward.h"

namespace yc {

Ref<FakeLoadingReward> FakeLoadingReward::instance;

void FakeLoadingReward::Awake() { instance = this; }

void FakeLoadingReward::Start() { instance = this; }

}  // namespace yc
