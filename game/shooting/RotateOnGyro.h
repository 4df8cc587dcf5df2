#pragma once
// Turns its object with the device's gyroscope, as reported.
#include "engine/core/Behaviour.h"

namespace yc {

class RotateOnGyro : public Behaviour {
public:
    void Update() override;
};

}  // namespace yc
