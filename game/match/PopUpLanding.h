#pragma once
// Where a pop-up that flies to a HUD label comes to rest: beside the label, offset by the scene builder to a
// place the HUD leaves free, so the pop-up never ends its flight over the label's figure. On the label's
// object; a label without one takes the pop-up on its centre.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace yc {

class PopUpLanding : public Component {
public:
    Vector2 offset{0, 0};  // canvas units from the label's centre
};

}  // namespace yc
