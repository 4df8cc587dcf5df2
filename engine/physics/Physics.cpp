/*
 * Holds one process-wide gravity vector, read and replaced without any checks.
 */
#include "engine/physics/Physics.h"

namespace yc {

namespace {
Vector3 gGravity = Physics::kDefaultGravity;
}

Vector3 Physics::gravity() { return gGravity; }
void Physics::SetGravity(const Vector3& gravity) { gGravity = gravity; }

}  // namespace yc
