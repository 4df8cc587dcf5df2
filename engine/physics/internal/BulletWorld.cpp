/*
 * Keeps a Bullet world in step with the scene's colliders, rigidbodies and hinge joints, and
 * carries the results back to their transforms. Enabling or disabling a component edits records
 * and marks the structure dirty; Sync later turns those records into Bullet objects, in the order
 * colliders, stale joints, bodies, new joints. Step runs Sync, hands poses, settings and pending
 * forces to Bullet, advances it once, writes poses and velocities back, then runs the trigger
 * pass. A removed component leaves a dead record for the next Sync to clear, and Sync does nothing
 * while trigger callbacks run, so disabling a component in a callback frees no body.
 */
#include "engine/physics/internal/BulletWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/internal/BulletHeap.h"
#include "engine/physics/internal/BulletMath.h"

namespace yc {

namespace {

// Resting bodies sleep after this long below both speeds, so a dropped box reads
// asleep within about a second of landing.
constexpr float kSleepSeconds = 0.5f;
constexpr float kSleepLinearSpeed = 0.2f;   // metres per second
constexpr float kSleepAngularSpeed = 0.2f;  // radians per second
// A kinematic body that moved less than this in a step counts as unmoved, so a
// re-parented body (whose world pose is recomputed with rounding) still reads asleep.
constexpr float kRestDistance = 1e-5f;  // metres
constexpr float kRestAngle = 1e-5f;     // radians
constexpr float kFriction = 0.6f;
constexpr float kBoundsPrediction = 0.5f;  // of a body's half size, ahead along its move
constexpr float kSpringRestDegrees = 0.05f;  // a sprung joint this close to its target may sleep

constexpr float Sq(float x) { return x * x; }

// Relies on the user pointer that RebuildShape sets on each btRigidBody. The result is null for a
// null object or one without a user pointer, and callers must allow for both.
PhysicsBody* BodyOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

// Only pairs that can push or report are worth a narrow-phase test.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsBody* a = BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsBody* b = BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        // An object that is not one of our bodies has no kind to judge by, so its pair is let
        // through.
        if (!a || !b) return true;
        using Kind = PhysicsBody::Kind;
        if (a->kind == Kind::Dynamic || b->kind == Kind::Dynamic) return true;
        // What is left after this line has at least one kinematic body and no dynamic one. Neither
        // side can be pushed, so the pair matters just for trigger reports.
        if (a->kind == Kind::Static && b->kind == Kind::Static) return false;
        return a->anyTrigger || b->anyTrigger;  // a kinematic trigger still reports
    }
};

// Far below the sleep speeds: a body this slow would only wait out the resting time.
bool Still(const btRigidBody& body) {
    // A fraction of the sleep speeds: 0.2 * 0.05 gives 0.01 metres per second, and the same in
    // radians per second. Squared lengths are compared with squared limits, which saves the square
    // roots.
    constexpr float kStill = 0.05f;
    return body.getLinearVelocity().length2() < Sq(kSleepLinearSpeed * kStill) &&
           body.getAngularVelocity().length2() < Sq(kSleepAngularSpeed * kStill);
}

bool Moved(const Vector3& p0, const Quaternion& q0, const Vector3& p1, const Quaternion& q1) {
    if (glm::length(p1 - p0) > kRestDistance) return true;
    const Quaternion turn = glm::conjugate(q0) * q1;
    // The vector part of a unit quaternion has length sin(angle / 2), so twice that length is the
    // angle itself for small turns. Its sign does not matter, so q and -q, which are the same
    // rotation, both read as unmoved.
    return 2.0f * glm::length(Vector3(turn.x, turn.y, turn.z)) > kRestAngle;
}

// Bullet keeps (1 - d)^dt of the velocity each step; a drag of k per second keeps 1 - k*dt.
float BulletDamping(float drag, float stepSeconds) {
    if (drag <= 0.0f || stepSeconds <= 0.0f) return 0.0f;
    const float keep = 1.0f - drag * stepSeconds;
    // With drag * step at 1 or more, nothing of the velocity is left after a step. Full damping
    // says so, and it keeps a negative base out of the pow below.
    if (keep <= 0.0f) return 1.0f;
    // Solves (1 - d)^dt = keep for d. For a drag of 2 and a step of 0.02, keep is 0.96 and d is 1
    // - 0.96^50, about 0.87; Bullet then takes 0.13^0.02, which is 0.96 again. The result depends
    // on the step, so PrepareDynamic recomputes it when the step changes.
    return 1.0f - std::pow(keep, 1.0f / stepSeconds);
}

// Builds one child of a body's compound around its own origin; RebuildShape adds the offset and
// rotation. The sizes in the geometry already include the object's scale. For capsules and
// cylinders, halfExtents.x is the radius and halfExtents.y half the full length, whichever axis
// the shape lies along.
std::unique_ptr<btConvexInternalShape> MakePart(const ColliderGeometry& geometry) {
    const Vector3 h = geometry.halfExtents;
    switch (geometry.kind) {
        case ColliderShape::Kind::Box:
            return std::make_unique<btBoxShape>(ToBullet(h));
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(h.x);
        case ColliderShape::Kind::Capsule: {
            // Bullet's capsule height leaves out the two caps. A radius of 0.5 and a half length
            // of 1 give a cylinder of 2 * (1 - 0.5) = 1 metre; a capsule no longer than its own
            // diameter gives 0, a sphere.
            const float radius = h.x, cylinder = 2.0f * std::max(0.0f, h.y - h.x);
            if (geometry.direction == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
            if (geometry.direction == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
        case ColliderShape::Kind::Cylinder: {
            const float radius = h.x, half = h.y;
            // Bullet's cylinders take half extents per axis, so the half length has to stand in
            // the slot of the cylinder's own axis and the radius in the other two.
            if (geometry.direction == 0) return std::make_unique<btCylinderShapeX>(btVector3(half, radius, radius));
            if (geometry.direction == 2) return std::make_unique<btCylinderShapeZ>(btVector3(radius, radius, half));
            return std::make_unique<btCylinderShape>(btVector3(radius, half, radius));
        }
    }
    YC_ASSERT(false, "unknown collider kind");
    return nullptr;
}

// The smallest half extent among the parts: how far a body may move in one step
// before Bullet's own swept-sphere test must keep it from passing through.
float InscribedRadius(const PhysicsBody& body) {
    // Zero means that no part has been measured yet. A body without parts therefore returns 0,
    // which as a motion threshold leaves Bullet's sweep off.
    float radius = 0.0f;
    for (const auto& part : body.parts) {
        btVector3 lo, hi;
        part->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const float smallest = std::min({half.x(), half.y(), half.z()});
        radius = radius == 0.0f ? smallest : std::min(radius, smallest);
    }
    return radius;
}

// The pose of `from` in the unscaled frame of `body`, built from local values only, so
// it stays bit-identical while the hierarchy between them does not change.
void RelativePose(const Transform& from, const Transform& body, const Vector3& point, Vector3& position,
                  Quaternion& rotation) {
    // Climbs from the collider's object up to, but not including, the body's object, putting each
    // parent's local matrix on the left. The rotation is gathered separately because the matrix
    // also holds scale and could not be turned back into a clean quaternion.
    Matrix4 m(1.0f);
    Quaternion q(1.0f, 0.0f, 0.0f, 0.0f);
    for (const Transform* t = &from; t != &body; t = t->parent()) {
        YC_ASSERT(t != nullptr, "a collider's body must be one of its ancestors");
        const Matrix4 local = glm::translate(Matrix4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                              glm::scale(Matrix4(1.0f), t->localScale());
        m = local * m;
        q = t->localRotation() * q;
    }
    // The body's own scale goes on last, because a Bullet body's pose holds rotation and position
    // but no scale. With a body scaled by 2 and a child 1 metre along x, the part lands 2 metres
    // along x.
    m = glm::scale(Matrix4(1.0f), body.lossyScale()) * m;
    position = Vector3(m * Vector4(point, 1.0f));
    rotation = glm::normalize(q);
}

}  // namespace

// ---- PhysicsBody ------------------------------------------------------------

Transform& PhysicsBody::transform() const {
    // A body record stands for either a Rigidbody or a single static collider. Once a removed
    // Rigidbody has been reset here, neither reference is set, so this must not be called on such
    // a dead record.
    if (Rigidbody* rb = rigidbody.Get()) return rb->transform();
    Collider* c = staticCollider.Get();
    YC_ASSERT(c != nullptr, "a live static body has its collider");
    return c->transform();
}

// True for a live dynamic body with at least one part whose component asks for continuous
// detection. The mode is read from the component itself, not from appliedDetection, which is the
// value last handed to Bullet.
bool PhysicsBody::IsSweptThisStep() const {
    const Rigidbody* rb = rigidbody.Get();
    return rb && inWorld && !dead && kind == Kind::Dynamic && !parts.empty() &&
           rb->collisionDetectionMode == CollisionDetectionMode::Continuous;
}

// ---- life of the Bullet world -------------------------------------------------

BulletWorld::BulletWorld() {
    // The heap hook goes in before any Bullet object is made, so that blocks are freed by the same
    // allocator that handed them out.
    BulletHeap::Install();
    gDeactivationTime = kSleepSeconds;
    CreateBulletWorld();
}

BulletWorld::~BulletWorld() { DestroyBulletWorld(); }

// Builds the parts in order of dependence: the dispatcher needs the configuration, and the world
// keeps plain pointers to all four parts made before it. SyncBodies and Reset call this again
// after DestroyBulletWorld, so any setting a fresh world needs belongs here.
void BulletWorld::CreateBulletWorld() {
    // Bullet's default pools hold 4,096 contact manifolds and collision algorithms (about 4 MB, held for
    // the world's life); a scene here touches a few dozen pairs at once, and Bullet takes from the heap
    // past the pool.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<PairDispatcher>(config_.get());
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    // Bounds of a moving body are filed a little ahead of it along its move, so a target sweeping
    // to and fro is re-filed every few steps rather than at every one.
    broadphase->m_prediction = kBoundsPrediction;
    broadphase_ = std::move(broadphase);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ =
        std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    pairFilter_ = std::make_unique<PairFilter>();
    world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    world_->setGravity(btVector3(0, 0, 0));  // each body carries its own, see PrepareDynamic
    // Only awake bodies get new bounds each pass; a static collider moved by its parent
    // updates its own (PrepareStatic), and so does a body that fell asleep mid-move.
    world_->setForceUpdateAllAabbs(false);
    used_ = false;
}

// Constraints go first because they refer to bodies, then bodies leave the world, then the world
// goes before the parts it points to. The pair filter is released last, as the broadphase's pair
// cache holds a raw pointer to it. Body records and their btRigidBody objects survive and can be
// added to a new world.
void BulletWorld::DestroyBulletWorld() {
    for (auto& j : joints_)
        if (j->constraint) {
            world_->removeConstraint(j->constraint.get());
            j->constraint.reset();
        }
    for (auto& b : bodies_) RemoveFromWorld(*b);
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
    pairFilter_.reset();
}

// Components still alive are cut loose before the records are freed; otherwise their body_ and
// record_ pointers would dangle and a later OnDisable would reach into freed memory. With those
// pointers null, RemoveRigidbody and RemoveJoint return at once.
void BulletWorld::Reset() {
    for (auto& b : bodies_)
        if (Rigidbody* rb = b->rigidbody.Get()) rb->body_ = nullptr;
    for (auto& j : joints_)
        if (HingeJoint* h = j->joint.Get()) h->record_ = nullptr;
    DestroyBulletWorld();
    joints_.clear();
    bodies_.clear();
    spare_.clear();
    colliders_.clear();
    triggers_.Clear();
    structureDirty_ = false;
    dispatching_ = false;
    CreateBulletWorld();
    Physics::SetGravity(Physics::kDefaultGravity);
    Physics2D::SetGravity(Physics2D::kDefaultGravity);
}

// Dead bodies stay in the Bullet world until the next sync but are left out here, so the count
// drops as soon as a component is disabled. A newly enabled one counts from the sync that adds it.
int BulletWorld::objectCount() const {
    return static_cast<int>(
        std::count_if(bodies_.begin(), bodies_.end(), [](const auto& b) { return b->inWorld && !b->dead; }));
}

// ---- registration --------------------------------------------------------------

void BulletWorld::AddCollider(Collider& collider) {
    ColliderEntry entry;
    entry.collider = Ref<Collider>(collider);
    entry.raw = &collider;
    colliders_.push_back(entry);
    structureDirty_ = true;
}

// Blanks the entry instead of erasing it; SyncColliders drops entries whose raw pointer is null. A
// Rigidbody that owned the collider is told to rebuild its compound, while a static body existed
// for this collider alone and dies with it. An unknown collider is ignored.
void BulletWorld::RemoveCollider(Collider& collider) {
    for (ColliderEntry& e : colliders_) {
        if (e.raw != &collider) continue;
        if (e.owner && !e.owner->dead) e.owner->shapeDirty = true;
        if (e.staticBody) e.staticBody->dead = true;
        e = ColliderEntry{};
        structureDirty_ = true;
        return;
    }
}

// Makes the record but no Bullet object: body->body stays null until SyncBodies builds it.
// Velocities and pending forces are cleared, so a component that is disabled and enabled again
// starts at rest and does not act on forces queued earlier.
void BulletWorld::AddRigidbody(Rigidbody& rigidbody) {
    YC_ASSERT(rigidbody.body_ == nullptr, "a rigidbody is registered once");
    auto body = NewBody();
    body->rigidbody = Ref<Rigidbody>(rigidbody);
    body->kind = rigidbody.isKinematic() ? PhysicsBody::Kind::Kinematic : PhysicsBody::Kind::Dynamic;
    rigidbody.body_ = body.get();
    rigidbody.velocity_ = rigidbody.angularVelocity_ = Vector3(0.0f);
    rigidbody.pendingForce_ = rigidbody.pendingImpulse_ = rigidbody.pendingTorque_ = Vector3(0.0f);
    rigidbody.pendingAngularImpulse_ = rigidbody.pendingAngularAccel_ = rigidbody.pendingAngularVelocity_ =
        Vector3(0.0f);
    rigidbody.velocityDirty_ = rigidbody.wakeRequested_ = false;
    rigidbody.sleeping_ = rigidbody.isKinematic();
    bodies_.push_back(std::move(body));
    structureDirty_ = true;
}

// The record stays in bodies_ marked dead, because collider entries and joints may still point to
// it. Sync moves those pointers off it before SyncBodies recycles it. A second call finds body_
// null and does nothing.
void BulletWorld::RemoveRigidbody(Rigidbody& rigidbody) {
    if (!rigidbody.body_) return;
    rigidbody.body_->dead = true;
    rigidbody.body_->rigidbody.Reset();
    rigidbody.body_ = nullptr;
    structureDirty_ = true;
}

void BulletWorld::AddJoint(HingeJoint& joint) {
    auto record = std::make_unique<JointRecord>();
    record->joint = Ref<HingeJoint>(joint);
    joint.record_ = record.get();
    joints_.push_back(std::move(record));
    structureDirty_ = true;
}

// Leaves the Bullet constraint in place and cuts the link to the component. DetachJoints sees the
// dead mark, takes the constraint out of the world and erases the record.
void BulletWorld::RemoveJoint(HingeJoint& joint) {
    if (!joint.record_) return;
    joint.record_->dead = true;
    joint.record_->joint.Reset();
    joint.record_ = nullptr;
    structureDirty_ = true;
}

// The nearest Rigidbody on the way up decides, even when it is disabled: its body_ is then null
// and the collider counts as static, without looking further up for another one.
Rigidbody* BulletWorld::OwningRigidbody(const Collider& collider) {
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>()) return rb->body_ ? rb : nullptr;
    return nullptr;
}

// Takes a recycled record when there is one, so enabling and disabling objects reuses the record
// and the room its vectors have grown to. Recycle has already put the fields back to their
// defaults.
std::unique_ptr<PhysicsBody> BulletWorld::NewBody() {
    if (spare_.empty()) return std::make_unique<PhysicsBody>();
    std::unique_ptr<PhysicsBody> body = std::move(spare_.back());
    spare_.pop_back();
    return body;
}

// Empties a record for reuse while keeping the capacity of its two vectors. Order matters: the
// btRigidBody goes first, as it points to the compound; the assignment then drops the compound,
// which points to the parts; the parts go last. The body must have left the Bullet world before
// this.
void PhysicsBody::Recycle() {
    std::vector<std::unique_ptr<btConvexInternalShape>> keptParts = std::move(parts);
    std::vector<Ref<Collider>> keptColliders = std::move(colliders);
    body.reset();  // before the shapes it points at
    *this = PhysicsBody{};
    keptParts.clear();
    keptColliders.clear();
    parts = std::move(keptParts);
    colliders = std::move(keptColliders);
}

// ---- sync --------------------------------------------------------------------

void BulletWorld::Sync() {
    // A trigger callback may enable or disable components, and recycling bodies then would pull
    // them from under the running trigger pass. The changes wait with structureDirty_ set, and
    // Step syncs again once the pass is over.
    if (dispatching_) return;
    SyncColliders();
    DetachJoints();
    SyncBodies();
    AttachJoints();
    structureDirty_ = false;
}

// Gives the shape and its offset in the owner's frame. SyncColliders compares this value from step
// to step, so the same hierarchy must give exactly the same bits, or the compound would be rebuilt
// for nothing.
ColliderGeometry BulletWorld::GeometryFor(const Collider& collider, const PhysicsBody& owner) const {
    const Transform& t = collider.transform();
    ColliderGeometry geometry = ColliderGeometry::Of(collider, t.lossyScale());
    const Vector3 center = collider.shape().center;
    // Here the body's pose is the collider object's own pose, so the offset is just the scaled
    // centre: a centre of (0, 1, 0) under a scale of 2 gives (0, 2, 0). The rotation is left as
    // the geometry came.
    if (owner.kind == PhysicsBody::Kind::Static || &owner.transform() == &t) {
        geometry.position = center * t.lossyScale();
    } else {
        RelativePose(t, owner.transform(), center, geometry.position, geometry.rotation);
    }
    return geometry;
}

// Works out the owner of each collider afresh on every sync, so re-parenting, rescaling or a
// Rigidbody coming or going is noticed without any event from the object. It changes no Bullet
// shape itself; it sets shapeDirty, which SyncBodies acts on.
void BulletWorld::SyncColliders() {
    std::erase_if(colliders_, [](const ColliderEntry& e) { return e.raw == nullptr; });
    for (ColliderEntry& e : colliders_) {
        const Collider* collider = e.collider.Get();
        YC_ASSERT(collider != nullptr, "a registered collider leaves through RemoveCollider");
        Rigidbody* rb = OwningRigidbody(*collider);
        PhysicsBody* owner = rb ? rb->body_ : nullptr;
        // The collider has come under a live Rigidbody, so the static body that stood in for it
        // must go, or it would collide twice.
        if (owner && e.staticBody) {
            e.staticBody->dead = true;
            e.staticBody = nullptr;
        }
        if (!owner) {
            if (!e.staticBody) {
                auto body = NewBody();
                body->staticCollider = e.collider;
                e.staticBody = body.get();
                bodies_.push_back(std::move(body));
            }
            owner = e.staticBody;
        }
        // Both sides of a change of owner need a new compound: the old one loses a part and the
        // new one gains it. A dead old owner is skipped, since it is about to be recycled.
        if (owner != e.owner) {
            if (e.owner && !e.owner->dead) e.owner->shapeDirty = true;
            owner->shapeDirty = true;
            e.owner = owner;
        }
        const ColliderGeometry geometry = GeometryFor(*collider, *owner);
        if (!e.hasGeometry || !(geometry == e.geometry)) {
            e.geometry = geometry;
            e.hasGeometry = true;
            owner->shapeDirty = true;
        }
    }
}

// Removes constraints whose bodies no longer match what the joint asks for. It runs before
// SyncBodies because a constraint holds references to its bodies, which would dangle once a dead
// body is recycled. Living joints keep their record, and AttachJoints makes them a new constraint
// with a new rest pose.
void BulletWorld::DetachJoints() {
    for (auto& j : joints_) {
        if (!j->constraint) continue;
        const HingeJoint* h = j->joint.Get();
        const Rigidbody* own = h ? h->GetComponent<Rigidbody>() : nullptr;
        const Rigidbody* other = h ? h->connectedBody.Get() : nullptr;
        // The toWorld flag tells a joint made without a partner from one whose partner has since
        // gone. In the second case other is null while toWorld is false, so the joint is stale and
        // is next attached to the world.
        const bool stale = j->dead || !own || own->body_ != j->body || j->body->dead ||
                           (other ? other->body_ != j->connected : !j->toWorld) || (j->connected && j->connected->dead);
        if (!stale) continue;
        world_->removeConstraint(j->constraint.get());
        j->constraint.reset();
        j->body = j->connected = nullptr;
    }
    std::erase_if(joints_, [](const auto& j) { return j->dead; });
}

// Recycles dead bodies, restarts Bullet if nothing is left in it, then brings the remaining bodies
// up to date. A body whose shape or kind changes leaves the world first and is added again after,
// because Bullet files it as static or moving, and under a filter group, at the moment it is
// added.
void BulletWorld::SyncBodies() {
    for (auto& b : bodies_) {
        if (!b->dead) continue;
        RemoveFromWorld(*b);
        b->Recycle();
        // Moving the pointer out leaves a null slot in bodies_, which the erase below removes.
        // Erasing inside the loop would invalidate its iterator.
        spare_.push_back(std::move(b));
    }
    std::erase_if(bodies_, [](const auto& b) { return b == nullptr; });

    // A world emptied (a scene unloaded) starts afresh, so the next scene runs exactly as
    // it would in a new process.
    if (used_ && std::none_of(bodies_.begin(), bodies_.end(), [](const auto& b) { return b->inWorld; })) {
        YC_ASSERT(std::none_of(joints_.begin(), joints_.end(), [](const auto& j) { return j->constraint != nullptr; }),
                  "no constraint outlives its bodies");
        DestroyBulletWorld();
        CreateBulletWorld();
    }

    for (auto& b : bodies_) {
        PhysicsBody& body = *b;
        const Rigidbody* rb = body.rigidbody.Get();
        const PhysicsBody::Kind want =
            !rb ? PhysicsBody::Kind::Static
                : (rb->isKinematic() ? PhysicsBody::Kind::Kinematic : PhysicsBody::Kind::Dynamic);
        if (body.shapeDirty || !body.body) {
            RemoveFromWorld(body);
            RebuildShape(body);
            SetKind(body, want);
            AddToWorld(body);
        } else if (want != body.kind || !body.inWorld) {
            RemoveFromWorld(body);
            SetKind(body, want);
            AddToWorld(body);
        }
    }
}

// Builds a new compound from the entries this body owns and the geometry SyncColliders stored in
// them. Parts follow the order of colliders_, so parts[i] and colliders[i] belong together. The
// btRigidBody is made on the first call and kept afterwards, which leaves joint constraints that
// refer to it valid.
void BulletWorld::RebuildShape(PhysicsBody& body) {
    body.parts.clear();
    body.colliders.clear();
    body.anyTrigger = false;
    body.allTrigger = true;
    auto compound = std::make_unique<btCompoundShape>(false);  // few children: no tree to search
    for (const ColliderEntry& e : colliders_) {
        if (e.owner != &body) continue;
        auto part = MakePart(e.geometry);
        compound->addChildShape(ToBullet(e.geometry.position, e.geometry.rotation), part.get());
        body.parts.push_back(std::move(part));
        body.colliders.push_back(e.collider);
        body.anyTrigger = body.anyTrigger || e.geometry.isTrigger;
        body.allTrigger = body.allTrigger && e.geometry.isTrigger;
    }
    if (body.parts.empty()) {
        // A body without parts has no trigger at all, but the running "and" above started from
        // true and has to be corrected.
        body.allTrigger = false;
        body.shape = std::make_unique<btEmptyShape>();
        body.inertiaPerKg = btVector3(1.0f / 6.0f, 1.0f / 6.0f, 1.0f / 6.0f);  // spins like a unit cube
    } else {
        // Worked out for a mass of 1 kilogram, so a change of mass later just scales the result
        // and needs no new shape.
        compound->calculateLocalInertia(1.0f, body.inertiaPerKg);
        body.shape = std::move(compound);
    }
    if (body.anyTrigger && !body.allTrigger && body.rigidbody)
        Debug::LogWarning("physics: '" + body.transform().gameObject().name() +
                          "' has trigger and solid colliders on one Rigidbody; its triggers push like solid ones. "
                          "Give the triggers a Rigidbody of their own.");
    if (!body.body) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, body.shape.get());
        info.m_friction = kFriction;
        body.body = std::make_unique<btRigidBody>(info);
        body.body->setUserPointer(&body);
        // Without this flag Bullet would overwrite the body's gravity with the world's, which is
        // zero, each time the body is added.
        body.body->setFlags(body.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.body->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
    } else {
        body.body->setCollisionShape(body.shape.get());
    }
    body.appliedMass = -1.0f;  // inertia changed with the shape
    body.shapeDirty = false;
}

// Puts a body into a clean state for its kind: mass, flags, activation, pose and velocity. It must
// run while the body is out of the Bullet world. The component is null for a static body, so it is
// read in the dynamic case alone.
void BulletWorld::SetKind(PhysicsBody& body, PhysicsBody::Kind kind) {
    btRigidBody& rb = *body.body;
    Rigidbody* component = body.rigidbody.Get();
    body.kind = kind;
    int flags =
        rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                   btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (body.allTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (kind == PhysicsBody::Kind::Dynamic) {
        // Bullet takes a mass of 0 to mean immovable, so a dynamic body gets at least a tiny one.
        // appliedMass keeps the component's own value, not the raised one, so PrepareDynamic does
        // not see a difference on every step.
        const float mass = std::max(component->mass, 1e-7f);
        rb.setMassProps(mass, body.inertiaPerKg * mass);
        body.appliedMass = component->mass;
        rb.setCollisionFlags(flags);
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0.0f);
    } else {
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= kind == PhysicsBody::Kind::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                      : btCollisionObject::CF_STATIC_OBJECT;
        // Written after setMassProps, which marks a body of zero mass as static by itself; a
        // kinematic body would otherwise carry both flags. The state is forced below because
        // Bullet's plain setter does not leave DISABLE_DEACTIVATION.
        rb.setCollisionFlags(flags);
        rb.forceActivationState(kind == PhysicsBody::Kind::Kinematic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        rb.setGravity(btVector3(0, 0, 0));
        body.appliedGravity = Vector3(0.0f);
    }
    // Every change of kind starts from where the transform stands.
    const Transform& t = body.transform();
    body.lastPosition = t.position();
    body.lastRotation = t.rotation();
    const btTransform pose = ToBullet(body.lastPosition, body.lastRotation);
    rb.setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the distance between these two poses.
    // Setting them equal stops a newly placed body from appearing to have shot there from its old
    // position.
    rb.setInterpolationWorldTransform(pose);
    const bool dynamic = kind == PhysicsBody::Kind::Dynamic;
    rb.setLinearVelocity(dynamic ? ToBullet(component->velocity_) : btVector3(0, 0, 0));
    rb.setAngularVelocity(dynamic ? ToBullet(component->angularVelocity_) : btVector3(0, 0, 0));
    rb.setInterpolationLinearVelocity(rb.getLinearVelocity());
    rb.setInterpolationAngularVelocity(rb.getAngularVelocity());
    rb.clearForces();
    rb.updateInertiaTensor();
    // A drag of -1 stands for "not sent yet", so the next PrepareDynamic hands its damping to
    // Bullet. The detection mode goes back to Discrete together with a zero threshold, so
    // Continuous is applied again with the radius of the new shape.
    body.appliedDrag = body.appliedAngularDrag = -1.0f;
    body.appliedDetection = CollisionDetectionMode::Discrete;
    rb.setCcdMotionThreshold(0.0f);
    body.movedThisStep = false;
    body.reshaped = true;
}

// The kind must be settled before this call, as the group is taken from it. Which pairs may meet
// is decided by PairFilter, since Bullet's pair cache asks the callback in place of comparing
// groups and masks.
void BulletWorld::AddToWorld(PhysicsBody& body) {
    if (body.inWorld) return;
    int group = btBroadphaseProxy::StaticFilter;
    if (body.kind == PhysicsBody::Kind::Dynamic) group = btBroadphaseProxy::DefaultFilter;
    if (body.kind == PhysicsBody::Kind::Kinematic) group = btBroadphaseProxy::KinematicFilter;
    world_->addRigidBody(body.body.get(), group, btBroadphaseProxy::AllFilter);
    body.inWorld = true;
    used_ = true;
}

void BulletWorld::RemoveFromWorld(PhysicsBody& body) {
    if (!body.inWorld) return;
    world_->removeRigidBody(body.body.get());
    body.inWorld = false;
}

// ---- joints --------------------------------------------------------------------

void BulletWorld::AttachJoints() {
    for (auto& j : joints_) {
        if (j->constraint) continue;
        HingeJoint* h = j->joint.Get();
        if (!h) continue;
        Rigidbody* own = h->GetComponent<Rigidbody>();
        if (!own) {
            if (!j->warned) Debug::LogWarning("physics: HingeJoint on '" + h->name() + "' needs a Rigidbody beside it");
            j->warned = true;
            continue;
        }
        Rigidbody* other = h->connectedBody.Get();
        PhysicsBody* body = own->body_;
        PhysicsBody* connected = other ? other->body_ : nullptr;
        if (!body || !body->inWorld || (other && (!connected || !connected->inWorld))) continue;

        // The joint's frame: origin at the anchor, x along the hinge axis.
        const Transform& t = h->transform();
        const Vector3 axisWorld = glm::normalize(t.rotation() * (glm::length(h->axis) > 0 ? h->axis : kRight));
        // The helper must not be parallel to the axis, or the cross product would have no length
        // to normalise. Up serves until the axis itself is nearly vertical, then right takes over.
        const Vector3 helper = std::abs(axisWorld.y) < 0.9f ? kUp : kRight;
        const Vector3 y = glm::normalize(glm::cross(helper, axisWorld));
        const Vector3 z = glm::cross(axisWorld, y);
        // The constructor takes rows, so the three vectors are spread out to become the columns x,
        // y and z.
        const btMatrix3x3 basis(axisWorld.x, y.x, z.x, axisWorld.y, y.y, z.y, axisWorld.z, y.z, z.z);
        const btTransform jointWorld(basis, ToBullet(t.TransformPoint(h->anchor)));
        const btTransform inBody = body->body->getWorldTransform().inverse() * jointWorld;
        if (connected) {
            const btTransform inConnected = connected->body->getWorldTransform().inverse() * jointWorld;
            j->constraint =
                std::make_unique<btGeneric6DofSpring2Constraint>(*connected->body, *body->body, inConnected, inBody);
        } else {
            j->constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*body->body, inBody);
        }
        btGeneric6DofSpring2Constraint& c = *j->constraint;
        c.setLinearLowerLimit(btVector3(0, 0, 0));
        c.setLinearUpperLimit(btVector3(0, 0, 0));
        c.setAngularLowerLimit(btVector3(1, 0, 0));  // lower above upper: x turns freely
        c.setAngularUpperLimit(btVector3(-1, 0, 0));
        // The flag turns off collisions between the two linked bodies, which often overlap around
        // the hinge.
        world_->addConstraint(&c, true);
        j->body = body;
        j->connected = connected;
        j->toWorld = connected == nullptr;
        j->appliedUseSpring = false;
        // Negative stiffness and damping stand for "not sent yet", so ApplyJointSettings writes
        // the real values on its next run.
        j->appliedSpring = JointSpring{-1.0f, -1.0f, 0.0f};
    }
}

// Sends changed spring settings to Bullet and decides whether the jointed body must be awake. It
// runs after the Prepare calls because it reads movedThisStep and nudged, which they set for this
// step.
void BulletWorld::ApplyJointSettings() {
    for (auto& j : joints_) {
        if (!j->constraint) continue;
        const HingeJoint* h = j->joint.Get();
        if (!h) continue;
        btGeneric6DofSpring2Constraint& c = *j->constraint;
        const JointSpring& s = h->spring;
        // PrepareKinematic sets movedThisStep, so a sleeping limb wakes when the kinematic body
        // that carries it moves.
        bool wake = j->connected && j->connected->movedThisStep;
        if (h->useSpring != j->appliedUseSpring || s.spring != j->appliedSpring.spring ||
            s.damper != j->appliedSpring.damper || s.targetPosition != j->appliedSpring.targetPosition) {
            // Index 3 is the turn about the joint's x axis, after the three linear axes 0 to 2;
            // AttachJoints laid x along the hinge. A target of 90 degrees goes in as about -1.571
            // radians.
            c.enableSpring(3, h->useSpring);
            c.setStiffness(3, std::max(0.0f, s.spring));
            c.setDamping(3, std::max(0.0f, s.damper));
            c.setEquilibriumPoint(3, -s.targetPosition * Mathf::Deg2Rad);  // see JointAngleDegrees
            j->appliedUseSpring = h->useSpring;
            j->appliedSpring = s;
            wake = true;
        }
        // An overdamped spring creeps towards its target slower than the sleep speed;
        // it may not fall asleep short of it.
        const bool atTarget = !h->useSpring || std::abs(JointAngleDegrees(*j) - s.targetPosition) <= kSpringRestDegrees;
        if (!atTarget) wake = true;
        btRigidBody& limb = *j->body->body;
        if (wake) {
            limb.activate(true);
        } else if (h->useSpring && !j->body->nudged && limb.isActive() && Still(limb)) {
            // A sprung joint at its target that nothing moves sleeps at once rather than after the
            // resting time, so its constraint is not solved while it only waits.
            limb.setLinearVelocity(btVector3(0, 0, 0));
            limb.setAngularVelocity(btVector3(0, 0, 0));
            limb.setActivationState(ISLAND_SLEEPING);
        }
    }
}

float BulletWorld::JointAngleDegrees(const JointRecord& record) {
    // Recomputes the angle from the current body poses, so it is right between steps too and does
    // not depend on the solver having run. A joint without a constraint reads 0.
    if (!record.constraint) return 0.0f;
    record.constraint->calculateTransforms();
    // Bullet measures the turn the other way round from Transform::Rotate about the same axis.
    return -record.constraint->getAngle(0) * Mathf::Rad2Deg;
}

// ---- the step ------------------------------------------------------------------

void BulletWorld::Step(float stepSeconds) {
    YC_ASSERT(!dispatching_, "a physics step cannot start inside a trigger callback");
    Sync();
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        PhysicsBody& body = *bodies_[i];
        if (!body.inWorld) continue;
        switch (body.kind) {
            case PhysicsBody::Kind::Static:
                PrepareStatic(body);
                break;
            case PhysicsBody::Kind::Kinematic:
                PrepareKinematic(body);
                break;
            case PhysicsBody::Kind::Dynamic:
                PrepareDynamic(body, stepSeconds);
                break;
        }
    }
    // Needs the results of the loop above and must come before the simulation, so that a limb
    // woken here is solved in this very step.
    ApplyJointSettings();
    dispatcher_->Begin(PairDispatcher::Pass::Step);
    // With 0 substeps Bullet advances once by exactly the time given, and neither splits it nor
    // carries a remainder into the next call.
    world_->stepSimulation(stepSeconds, 0, stepSeconds);
    // Poses reach the transforms before the trigger pass, so a callback reads where its objects
    // are after this step.
    WriteBack();
    dispatcher_->Begin(PairDispatcher::Pass::Triggers);
    NoteTriggerPoses();
    dispatching_ = true;
    triggers_.Run(*world_, bodies_);
    dispatching_ = false;
    if (structureDirty_) Sync();
}

void BulletWorld::PrepareStatic(PhysicsBody& body) {
    const Transform& t = body.transform();
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    // An exact comparison: an unmoved collider costs nothing more, and any change at all reaches
    // Bullet. A change of scale is not seen here but arrives through SyncColliders as new
    // geometry.
    if (p == body.lastPosition && q == body.lastRotation) return;
    body.lastPosition = p;
    body.lastRotation = q;
    const btTransform pose = ToBullet(p, q);
    body.body->setWorldTransform(pose);
    body.body->setInterpolationWorldTransform(pose);
    world_->updateSingleAabb(body.body.get());
}

void BulletWorld::PrepareKinematic(PhysicsBody& body) {
    Rigidbody& rb = *body.rigidbody.Get();
    const Transform& t = rb.transform();
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    // The tolerance affects just the sleeping state and the waking of joints. The exact test below
    // still passes even the smallest move on to Bullet, so slow drift is not lost.
    body.movedThisStep = Moved(body.lastPosition, body.lastRotation, p, q);
    // The interpolation pose keeps the old one, so Bullet derives the body's velocity
    // from the move and pushes what it meets accordingly.
    if (p != body.lastPosition || q != body.lastRotation) body.body->setWorldTransform(ToBullet(p, q));
    body.lastPosition = p;
    body.lastRotation = q;
    // WakeUp on an unmoved kinematic body makes it read awake for one step, since the request is
    // cleared straight after.
    rb.sleeping_ = !body.movedThisStep && !rb.wakeRequested_;
    rb.wakeRequested_ = false;
}

// Hands Bullet whatever changed since the last step, comparing against the applied values so
// unchanged settings are not sent again. The order counts: the new mass is in place before
// impulses are divided by it, and a velocity set by game code goes in before impulses and torques
// add to it.
void BulletWorld::PrepareDynamic(PhysicsBody& body, float dt) {
    Rigidbody& rb = *body.rigidbody.Get();
    btRigidBody& bt = *body.body;
    const Transform& t = rb.transform();
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    const Vector3 zero(0.0f);
    // Collected first, because the code below clears these flags and pending values.
    // ApplyJointSettings uses it to avoid putting a limb to sleep that game code has just pushed.
    body.nudged = p != body.lastPosition || q != body.lastRotation || rb.velocityDirty_ || rb.wakeRequested_ ||
                  rb.pendingImpulse_ != zero || rb.pendingForce_ != zero || rb.pendingTorque_ != zero ||
                  rb.pendingAngularImpulse_ != zero || rb.pendingAngularAccel_ != zero ||
                  rb.pendingAngularVelocity_ != zero;
    if (p != body.lastPosition || q != body.lastRotation) {
        // Game code moved the object: the body jumps there, keeping its velocity.
        const btTransform pose = ToBullet(p, q);
        bt.setWorldTransform(pose);
        bt.setInterpolationWorldTransform(pose);
        bt.updateInertiaTensor();
        bt.activate(true);
        body.lastPosition = p;
        body.lastRotation = q;
    }
    if (rb.mass != body.appliedMass) {
        const float mass = std::max(rb.mass, 1e-7f);
        bt.setMassProps(mass, body.inertiaPerKg * mass);
        bt.updateInertiaTensor();
        body.appliedMass = rb.mass;
    }
    const Vector3 gravity = rb.useGravity ? Physics::gravity() : Vector3(0.0f);
    if (gravity != body.appliedGravity) {
        bt.setGravity(ToBullet(gravity));
        body.appliedGravity = gravity;
    }
    if (rb.drag != body.appliedDrag || rb.angularDrag != body.appliedAngularDrag || dt != body.appliedStep) {
        bt.setDamping(BulletDamping(rb.drag, dt), BulletDamping(rb.angularDrag, dt));
        body.appliedDrag = rb.drag;
        body.appliedAngularDrag = rb.angularDrag;
        body.appliedStep = dt;
    }
    if (rb.collisionDetectionMode != body.appliedDetection) {
        // A solid continuous body uses Bullet's own swept sphere to stop at what it hits;
        // a trigger passes through everything, and the trigger sweep covers it.
        const bool ccd = rb.collisionDetectionMode == CollisionDetectionMode::Continuous && !body.allTrigger;
        const float radius = InscribedRadius(body);
        // Bullet sweeps the body when it moves further than this in one step. With a radius of 0.1
        // metres and a step of 0.02 seconds, that is above 5 metres per second. A threshold of 0
        // turns the sweep off.
        bt.setCcdMotionThreshold(ccd ? radius : 0.0f);
        bt.setCcdSweptSphereRadius(ccd ? radius * 0.9f : 0.0f);
        body.appliedDetection = rb.collisionDetectionMode;
    }
    if (rb.velocityDirty_) {
        // WriteBack keeps both fields equal to Bullet's values, so sending both leaves unchanged
        // whichever one game code did not touch.
        bt.setLinearVelocity(ToBullet(rb.velocity_));
        bt.setAngularVelocity(ToBullet(rb.angularVelocity_));
        rb.velocityDirty_ = false;
    }
    if (rb.wakeRequested_) {
        bt.activate(true);
        rb.wakeRequested_ = false;
    }
    if (rb.pendingImpulse_ != zero) bt.applyCentralImpulse(ToBullet(rb.pendingImpulse_));
    if (rb.pendingForce_ != zero) bt.applyCentralForce(ToBullet(rb.pendingForce_));
    if (rb.pendingTorque_ != zero) bt.applyTorque(ToBullet(rb.pendingTorque_));
    if (rb.pendingAngularImpulse_ != zero) bt.applyTorqueImpulse(ToBullet(rb.pendingAngularImpulse_));
    // These two are independent of mass, so they change the velocity directly. An acceleration
    // lasts for the step: 5 radians per second squared over 0.02 seconds adds 0.1 radians per
    // second.
    if (rb.pendingAngularAccel_ != zero || rb.pendingAngularVelocity_ != zero)
        bt.setAngularVelocity(bt.getAngularVelocity() +
                              ToBullet(rb.pendingAngularAccel_ * dt + rb.pendingAngularVelocity_));
    rb.pendingForce_ = rb.pendingImpulse_ = rb.pendingTorque_ = zero;
    rb.pendingAngularImpulse_ = rb.pendingAngularAccel_ = rb.pendingAngularVelocity_ = zero;
    // Taken after any jump made by game code, so WriteBack sees just the movement the simulation
    // itself caused.
    body.preStep = bt.getWorldTransform();
}

void BulletWorld::WriteBack() {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        PhysicsBody& body = *bodies_[i];
        if (!body.inWorld || body.kind == PhysicsBody::Kind::Static) continue;
        Rigidbody& rb = *body.rigidbody.Get();
        const btRigidBody& bt = *body.body;
        rb.velocity_ = ToGlm(bt.getLinearVelocity());
        rb.angularVelocity_ = ToGlm(bt.getAngularVelocity());
        // A kinematic body reports its velocity but keeps its pose: the transform leads there and
        // Bullet follows.
        if (body.kind == PhysicsBody::Kind::Kinematic) continue;
        rb.sleeping_ = bt.getActivationState() == ISLAND_SLEEPING;
        const btTransform& pose = bt.getWorldTransform();
        // An unmoved body leaves its transform alone. Writing it anyway would pass the rotation
        // through a matrix and a quaternion, and the rounding could look like a move by game code
        // in the next step.
        if (pose.getOrigin() == body.preStep.getOrigin() && pose.getBasis() == body.preStep.getBasis()) continue;
        PlaceBody(body, pose);
    }
}

// Records for the trigger pass which bodies moved since the last one and by what transform. It
// must run after WriteBack, when poses are final, and before triggers_.Run. A body that neither
// moved, woke nor was reshaped keeps its older pass number.
void BulletWorld::NoteTriggerPoses() {
    const std::uint32_t pass = dispatcher_->triggerPass();
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        PhysicsBody& body = *bodies_[i];
        if (!body.inWorld) continue;
        const btTransform& pose = body.body->getWorldTransform();
        const bool active = body.body->isActive();
        const bool woke = active && !body.wasActive;
        body.wasActive = active;
        if (!body.reshaped && !woke && pose.getOrigin() == body.triggerPose.getOrigin() &&
            pose.getBasis() == body.triggerPose.getBasis())
            continue;
        // The move in world space that carries the old pose to the new one: from x = 1 to x = 3
        // without a turn it is a shift of 2. A reshaped body gets no move, since SetKind may have
        // placed it somewhere unrelated to its old pose.
        body.triggerMove = body.reshaped ? btTransform::getIdentity() : pose * body.triggerPose.inverse();
        body.triggerPose = pose;
        body.movedAtTriggerPass = pass;
        body.movedApart = body.reshaped || woke;
        body.reshaped = false;
        // Bullet refreshes only awake bodies' bounds: one that went to sleep in this step moved first.
        // A static collider that moved gets its bounds again too, as Bullet's broadphase would
        // otherwise file it as fixed between the two passes and rebuild its place at every move.
        if (body.kind == PhysicsBody::Kind::Static) {
            btBroadphaseProxy* proxy = body.body->getBroadphaseHandle();
            const btVector3 lo = proxy->m_aabbMin, hi = proxy->m_aabbMax;  // as PrepareStatic left them
            world_->getBroadphase()->setAabb(proxy, lo, hi, dispatcher_.get());
        } else if (!active) {
            world_->updateSingleAabb(body.body.get());
        }
    }
}

// Puts the Bullet body and the transform at one pose together. Updating lastPosition and
// lastRotation as well is what keeps the next PrepareDynamic from taking this for a move by game
// code.
void BulletWorld::PlaceBody(PhysicsBody& body, const btTransform& pose) {
    body.body->setWorldTransform(pose);
    body.body->setInterpolationWorldTransform(pose);
    Transform& t = body.transform();
    t.SetPosition(ToGlm(pose.getOrigin()));
    t.SetRotation(ToGlm(pose.getRotation()));
    // Read back, not kept as written: the next step compares against what the transform reports.
    body.lastPosition = t.position();
    body.lastRotation = t.rotation();
}

// Tells whether a body is still in the state the physics left it in. It turns false once the
// component is disabled, made kinematic or moved, and also when it was disabled and enabled again,
// because body_ then points to a new record.
bool BulletWorld::StillFlying(const PhysicsBody& body) {
    const Rigidbody* rb = body.rigidbody.Get();
    if (!rb || body.dead || rb->body_ != &body || !rb->isActiveAndEnabled() || rb->isKinematic()) return false;
    const Transform& t = rb->transform();
    return t.position() == body.lastPosition && t.rotation() == body.lastRotation;
}

}  // namespace yc
