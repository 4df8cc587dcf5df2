#pragma once
// A flat picture in the world, facing the camera's side view: crosshairs and
// trajectory dots. Higher sorting orders draw on top.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace yc {

enum class SpriteShape { Circle, Ring, Cross, Square };

class SpriteRenderer : public Behaviour {
public:
    Color color = Color::White();
    int sortingOrder = 0;
    SpriteShape shape = SpriteShape::Circle;
    Vector2 size{1, 1};  // world units at scale 1
};

}  // namespace yc
