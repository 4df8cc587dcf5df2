#pragma once
// Engine-internal: the Bullet side of the physics components. Only engine .cpp files
// include this; no Bullet type may reach a header that game code includes.
//
// Components never touch Bullet directly. They register here and keep plain state; the
// world reconciles both sides in Sync(), which runs before each step and after trigger
// dispatch, never while Bullet's pairs or our contact lists are being walked.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/ColliderGeometry.h"
#include "engine/physics/internal/PairDispatcher.h"
#include "engine/physics/internal/TriggerTracker.h"

namespace yc {

class Collider;
class Transform;

// One collision object: a Rigidbody with its compound of colliders, or one static collider.
struct PhysicsBody {
    enum class Kind { Static, Kinematic, Dynamic };

    Ref<Rigidbody> rigidbody;      // set for a body (until it is removed)
    Ref<Collider> staticCollider;  // set for a static collider
    Kind kind = Kind::Static;      // as it stands in the Bullet world
    bool inWorld = false;
    bool dead = false;        // its component is gone: it leaves the world at the next sync
    bool shapeDirty = true;   // its colliders changed: rebuilt at the next sync
    bool anyTrigger = false;  // some collider of it is a trigger
    bool allTrigger = false;  // every collider is: Bullet gives it no contact response

    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> shape;  // a btCompoundShape, or an empty shape without colliders
    std::vector<std::unique_ptr<btConvexInternalShape>> parts;  // the compound's children, in order
    std::vector<Ref<Collider>> colliders;                       // child index -> collider
    btVector3 inertiaPerKg{1.0f / 6.0f, 1.0f / 6.0f, 1.0f / 6.0f};

    // The transform's world pose as last read or written, so a move by game code shows.
    Vector3 lastPosition{0.0f};
    Quaternion lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    btTransform preStep = btTransform::getIdentity();  // dynamic bodies: the pose before this step
    bool movedThisStep = false;                        // kinematic bodies: their transform moved them
    bool nudged = false;  // dynamic bodies: game code moved, pushed or woke them before this step
    // Where the last trigger pass saw it, and the pass that first saw it there (or saw it
    // changed in shape or kind), so a trigger pair of two unmoved bodies is not tested again.
    btTransform triggerPose = btTransform::getIdentity();
    btTransform triggerMove = btTransform::getIdentity();  // from the pose of the trigger pass before
    std::uint32_t movedAtTriggerPass = 0;
    bool reshaped = true;
    bool movedApart = false;  // changed in a way no shared move explains
    bool wasActive = false;   // Bullet tests no pair of two resting bodies, so waking counts as a move

    // What was last handed to Bullet, so a changed field is noticed.
    float appliedMass = -1.0f;
    Vector3 appliedGravity{0.0f};
    float appliedDrag = -1.0f, appliedAngularDrag = -1.0f;
    float appliedStep = 0.0f;
    CollisionDetectionMode appliedDetection = CollisionDetectionMode::Discrete;

    Transform& transform() const;
    bool IsSweptThisStep() const;
    // Back to a new body with nothing in Bullet, keeping the storage of its lists, so a pooled
    // object that comes back (an arrow nocked again) costs no allocation of ours.
    void Recycle();
};

// One hinge joint and the constraint built for it once both of its bodies are in the world.
struct JointRecord {
    Ref<HingeJoint> joint;
    bool dead = false;
    PhysicsBody* body = nullptr;       // the joint's own body
    PhysicsBody* connected = nullptr;  // null: held to the world
    bool toWorld = false;
    bool warned = false;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    bool appliedUseSpring = false;
    JointSpring appliedSpring{-1.0f, -1.0f, 0.0f};
};

class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddRigidbody(Rigidbody& rigidbody);
    void RemoveRigidbody(Rigidbody& rigidbody);
    void AddJoint(HingeJoint& joint);
    void RemoveJoint(HingeJoint& joint);

    // The nearest Rigidbody on the collider's object or above it, if that one is enabled.
    static Rigidbody* OwningRigidbody(const Collider& collider);
    static float JointAngleDegrees(const JointRecord& record);

    void Step(float stepSeconds);
    // Forgets every body and joint and starts from a fresh Bullet world.
    void Reset();
    int objectCount() const;

    // Puts a body and its transform at a pose mid-step, for a swept contact.
    static void PlaceBody(PhysicsBody& body, const btTransform& pose);
    // True while a swept body may still meet what lies further along its path.
    static bool StillFlying(const PhysicsBody& body);

private:
    struct ColliderEntry {
        Ref<Collider> collider;
        const Collider* raw = nullptr;      // null once removed
        PhysicsBody* owner = nullptr;       // the body whose compound holds it
        PhysicsBody* staticBody = nullptr;  // its own static body while no Rigidbody carries it
        ColliderGeometry geometry;
        bool hasGeometry = false;
    };

    void CreateBulletWorld();
    void DestroyBulletWorld();
    void Sync();
    void SyncColliders();
    void DetachJoints();
    void SyncBodies();
    void AttachJoints();
    void RebuildShape(PhysicsBody& body);
    void SetKind(PhysicsBody& body, PhysicsBody::Kind kind);
    void AddToWorld(PhysicsBody& body);
    void RemoveFromWorld(PhysicsBody& body);
    void PrepareStatic(PhysicsBody& body);
    void PrepareKinematic(PhysicsBody& body);
    void PrepareDynamic(PhysicsBody& body, float stepSeconds);
    void ApplyJointSettings();
    void WriteBack();
    void NoteTriggerPoses();
    ColliderGeometry GeometryFor(const Collider& collider, const PhysicsBody& owner) const;
    std::unique_ptr<PhysicsBody> NewBody();

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<PairDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;

    std::vector<std::unique_ptr<PhysicsBody>> bodies_;  // in the order they were made, for determinism
    std::vector<std::unique_ptr<PhysicsBody>> spare_;   // bodies that left, ready to be used again
    std::vector<ColliderEntry> colliders_;
    std::vector<std::unique_ptr<JointRecord>> joints_;
    TriggerTracker triggers_;
    bool structureDirty_ = false;  // something was added or removed since the last sync
    bool dispatching_ = false;     // trigger callbacks are running: Sync must wait
    bool used_ = false;            // the Bullet world has held a body since it was made
};

}  // namespace yc
