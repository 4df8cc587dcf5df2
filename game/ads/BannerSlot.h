#pragma once
// What the main ad manager keeps of one banner kind: its view (made on the first show or load,
// kept until it fails or is recycled), whether it is meant to be on screen, whether it has an ad,
// and where it last stood.
#include <memory>

#include "engine/sdk/AdTypes.h"

namespace yc {

class BannerView;

struct BannerSlot {
    std::shared_ptr<BannerView> view;
    bool isShow = false;    // meant to be on screen (kept by a hide in focus mode)
    bool isLoaded = false;  // the view has received an ad
    bool isAtleastOneImpression = false;
    AdPosition lastPosition = AdPosition::Top;

    // Meant to be on screen at `pos` from now on; `countImpression` records that the view has
    // been seen, which the destroy-and-reload mode waits for.
    void MarkShown(AdPosition pos, bool countImpression);
    // The view goes (it failed, or it is recycled): the next show or load makes a new one.
    void DropView();
};

}  // namespace yc
