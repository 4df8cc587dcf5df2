#pragma once
// A sphere collider; under non-uniform scale it takes the largest axis.
#include "engine/physics/Collider.h"

namespace yc {

class SphereCollider final : public Collider {
public:
    Vector3 center{0.0f};  // metres, in the object's local space
    float radius = 0.5f;   // metres, before the object's scale
    ColliderShape shape() const override;
};

}  // namespace yc
