#pragma once
// Spins its object by a fixed turn every frame (per frame, not per second).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace yc {

class Rotate : public Behaviour {
public:
    Vector3 Rotation{0, 0, 0};  // Euler degrees per frame, about the object's own axes
    void Update() override { transform().Rotate(Rotation, Space::Self); }
};

}  // namespace yc
