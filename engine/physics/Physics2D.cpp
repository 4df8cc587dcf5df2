/*
 * Holds a process-wide 2D gravity; setting it leaves the 3D value unchanged.
 */
#include "engine/physics/Physics2D.h"

namespace yc {

namespace {
Vector2 gGravity = Physics2D::kDefaultGravity;
}

Vector2 Physics2D::gravity() { return gGravity; }
void Physics2D::SetGravity(const Vector2& gravity) { gGravity = gravity; }

}  // namespace yc
