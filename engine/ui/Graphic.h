#pragma once
// Something a canvas draws: a coloured rectangle, picture or text. A graphic with
// raycastTarget set also catches the pointer, so presses on it go to the UI and not
// to the game behind it.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace yc {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // The rectangle of this object; every graphic has one (added at Awake if the scene did not).
    RectTransform& rectTransform() const;
    // The root canvas it is drawn on, or null when it is not under a canvas.
    Canvas* canvas() const;

    void Awake() override;
};

}  // namespace yc
