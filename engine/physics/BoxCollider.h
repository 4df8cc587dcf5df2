#pragma once
// A box collider: a cuboid around a local centre.
#include "engine/physics/Collider.h"

namespace yc {

class BoxCollider final : public Collider {
public:
    Vector3 center{0.0f};  // metres, in the object's local space
    Vector3 size{1.0f};    // metres, edge lengths before the object's scale
    ColliderShape shape() const override;
};

}  // namespace yc
