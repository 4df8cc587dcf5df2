/*
 * Keeps a static reference to whichever FakeLoadingInterstitial last ran Awake or Start.
 */
#include "game/ads/FakeLoadingInterstitial.h"

namespace yc {

Ref<FakeLoadingInterstitial> FakeLoadingInterstitial::instance;

void FakeLoadingInterstitial::Awake() { instance = this; }

void FakeLoadingInterstitial::Start() { instance = this; }

}  // namespace yc
