#pragma once
// A picture, or a plain coloured rectangle when it has no sprite. A filled image
// shows only the fillAmount part of itself, for bars and radial timers; a sliced one
// keeps its sprite's corners at one size however large it is drawn (rounded buttons).
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace yc {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    std::shared_ptr<Sprite> sprite;  // null draws a plain rectangle in color
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360 only
    // Keeps the sprite's proportions inside the rectangle, when it has a pixel size.
    bool preserveAspect = false;

    // Sliced: the sprite is cut three by three. Each corner is the outer sliceUv of the texture on its
    // sides (0..0.5) and is drawn sliceSize canvas units square (at most half the image's shorter side);
    // the edges stretch along, the middle both ways.
    float sliceSize = 16;
    float sliceUv = 0.25f;

    // A copy of the image's shape drawn under it, moved by shadowOffset canvas units (y up), in
    // shadowColor; transparent draws none. A pressed button's shadow comes half way in.
    Color shadowColor{0, 0, 0, 0};
    Vector2 shadowOffset{0, -5};

    // Part shown of a filled image, 0..1; values outside are clamped (NaN reads as 0).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace yc
