#pragma once
// A cylinder collider along one local axis; a short one is a disc (a target ring).
#include "engine/physics/Collider.h"

namespace yc {

class CylinderCollider final : public Collider {
public:
    Vector3 center{0.0f};  // metres, in the object's local space
    float radius = 0.5f;   // metres
    float height = 2.0f;   // metres, flat face to flat face
    int direction = 1;     // axis: 0 = x, 1 = y, 2 = z
    ColliderShape shape() const override;
};

}  // namespace yc
