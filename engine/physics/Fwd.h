#pragma once
// Declarations of the physics types, for headers that only hold pointers, references
// or Ref<T> to them.

namespace yc {

struct Bounds;
class BoxCollider;
class CapsuleCollider;
class Collider;
class CylinderCollider;
class HingeJoint;
struct JointSpring;
class Physics;
class Physics2D;
class PhysicsSystem;
class Rigidbody;
class SphereCollider;
enum class CollisionDetectionMode;
enum class ForceMode;

}  // namespace yc
