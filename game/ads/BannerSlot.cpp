/*
 * Updates a banner's record on show and on drop; dropping leaves isShow, isAtleastOneImpression
 * and lastPosition unchanged.
 */
#include "game/ads/BannerSlot.h"

#include "engine/sdk/BannerView.h"

namespace yc {

void BannerSlot::MarkShown(AdPosition pos, bool countImpression) {
    isShow = true;
    if (countImpression) isAtleastOneImpression = true;
    lastPosition = pos;
}

void BannerSlot::DropView() {
    if (view) view->Destroy();
    view.reset();
    isLoaded = false;
}

}  // namespace yc
