#pragma once
// A capsule collider: a cylinder with round caps along one local axis.
#include "engine/physics/Collider.h"

namespace yc {

class CapsuleCollider final : public Collider {
public:
    Vector3 center{0.0f};  // metres, in the object's local space
    float radius = 0.5f;   // metres
    float height = 2.0f;   // metres end to end, caps included; never less than 2 * radius
    int direction = 1;     // axis: 0 = x, 1 = y, 2 = z
    ColliderShape shape() const override;
};

}  // namespace yc
