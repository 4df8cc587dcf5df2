/*
 * Sets the rotation from the gyroscope's attitude every frame, first enabling the sensor if off.
 */
#include "game/shooting/RotateOnGyro.h"

#include "engine/core/GameObject.h"
#include "engine/input/Gyroscope.h"

namespace yc {

void RotateOnGyro::Update() {
    if (!Gyroscope::enabled()) Gyroscope::SetEnabled(true);
    transform().SetRotation(Gyroscope::attitude());
}

}  // namespace yc
