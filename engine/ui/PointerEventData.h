#pragma once
// What the event system tells a widget about the primary pointer. Positions are
// screen pixels with the origin at the bottom left.
#include "engine/core/Math.h"

namespace yc {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0, 0};
    Vector2 pressPosition{0, 0};  // where the current press began
    Vector2 delta{0, 0};          // movement since the last frame
};

}  // namespace yc
