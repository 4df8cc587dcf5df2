/*
 * Finds the collider pairs that begin to touch in a step and calls OnTriggerEnter for both sides.
 * Run refreshes Bullet's contacts and gathers the overlaps, then sends each swept body's contacts,
 * then the remaining pairs, and last stores what the next step compares against. A pair found in
 * previous_ or sent_ is not sent again, and both lists must stay sorted for their binary searches.
 * Callbacks may stop a body or destroy objects, so state is checked again between calls.
 */
#include "engine/physics/internal/TriggerTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletWorld.h"

namespace yc {

namespace {

// Relies on the user pointer of a collision object being its PhysicsBody or null; callers skip
// null.
PhysicsBody* BodyOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

// The live collider behind a compound child; Bullet reports the child's index.
Collider* ColliderAt(const PhysicsBody& body, int index) {
    // With one collider there is nothing to choose, so an index that names no child, such as -1,
    // still finds it.
    if (body.colliders.size() == 1) index = 0;
    if (index < 0 || index >= static_cast<int>(body.colliders.size())) return nullptr;
    Collider* c = body.colliders[static_cast<std::size_t>(index)].Get();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

// The lower rank is told first in a discrete pair; equal ranks keep Bullet's order.
int Rank(PhysicsBody::Kind kind) {
    switch (kind) {
        case PhysicsBody::Kind::Dynamic:
            return 0;
        case PhysicsBody::Kind::Kinematic:
            return 1;
        case PhysicsBody::Kind::Static:
            return 2;
    }
    return 2;
}

// Fraction 0.25 between x = 0 and x = 4 gives x = 1; the rotation turns by the same share.
btTransform Between(const btTransform& from, const btTransform& to, float fraction) {
    const Vector3 p = glm::mix(ToGlm(from.getOrigin()), ToGlm(to.getOrigin()), fraction);
    const Quaternion q = Slerp(ToGlm(from.getRotation()), ToGlm(to.getRotation()), fraction);
    return ToBullet(p, q);
}

}  // namespace

// Collects every hit of one swept part along its whole path, not just the nearest.
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    TriggerTracker* tracker = nullptr;
    const PhysicsBody* mover = nullptr;
    Collider* self = nullptr;

    // Stands in for Bullet's default group and mask test. anyTrigger speaks for a whole body, so
    // addSingleResult still has to check the collider that was hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const PhysicsBody* other = BodyOf(object);
        if (!other || other == mover || other->dead) return false;
        return self->isTrigger || other->anyTrigger;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool) override {
        const PhysicsBody* other = BodyOf(hit.m_hitCollisionObject);
        // Bullet passes a compound child's index in m_triangleIndex; a hit without shape info is
        // taken as child 0.
        const int index = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : 0;
        Collider* touched = other ? ColliderAt(*other, index) : nullptr;
        if (touched && (self->isTrigger || touched->isTrigger)) {
            auto& contacts = tracker->contacts_;
            contacts.push_back({hit.m_hitFraction, static_cast<std::uint32_t>(contacts.size()),
                                TriggerTracker::KeyOf(*self, *touched), Ref<Collider>(*self), Ref<Collider>(*touched)});
        }
        return m_closestHitFraction;  // stays 1, so hits further along are reported too
    }
};

// The history goes too, so a pair still touching afterwards counts as new.
void TriggerTracker::Clear() {
    previous_.clear();
    current_.clear();
    sent_.clear();
    overlaps_.clear();
    contacts_.clear();
    swept_.clear();
    stopped_.clear();
}

void TriggerTracker::Run(btCollisionWorld& world, const std::vector<std::unique_ptr<PhysicsBody>>& bodies) {
    // The step's own narrow phase ran at the poses before it moved; test the new poses.
    world.performDiscreteCollisionDetection();
    // Gathered once, before any callback can move a body: the sweeps, SendDiscrete and KeepCurrent
    // all work from this one list.
    GatherOverlaps(world);
    sent_.clear();
    swept_.clear();
    stopped_.clear();
    const std::size_t count = bodies.size();  // callbacks may append bodies; they join next step
    for (std::size_t i = 0; i < count; ++i) {
        // The reference is to the object behind the unique_ptr, so it stays good when a callback
        // makes the vector grow.
        PhysicsBody& body = *bodies[i];
        if (!body.IsSweptThisStep()) continue;
        swept_.push_back(&body);
        Sweep(world, body);
        SendSwept(body);
    }
    SendDiscrete();
    KeepCurrent();
}

// Index 3 with generation 1 packs to 0x300000001. The smaller value goes first, so (a, b) and (b,
// a) give the same key, and a changed generation gives a new one.
TriggerTracker::PairKey TriggerTracker::KeyOf(const Collider& a, const Collider& b) {
    auto pack = [](const Collider& c) {
        return (std::uint64_t(c.id().index) << 32) | std::uint64_t(c.id().generation);
    };
    const std::uint64_t ka = pack(a), kb = pack(b);
    return ka < kb ? PairKey{ka, kb} : PairKey{kb, ka};
}

void TriggerTracker::GatherOverlaps(btCollisionWorld& world) {
    overlaps_.clear();
    btDispatcher& dispatcher = *world.getDispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        PhysicsBody* b0 = BodyOf(manifold.getBody0());
        PhysicsBody* b1 = BodyOf(manifold.getBody1());
        if (!b0 || !b1 || (!b0->anyTrigger && !b1->anyTrigger)) continue;
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (point.getDistance() > 0.0f) continue;  // near, not touching
            Collider* c0 = ColliderAt(*b0, point.m_index0);
            Collider* c1 = ColliderAt(*b1, point.m_index1);
            if (!c0 || !c1 || (!c0->isTrigger && !c1->isTrigger)) continue;
            // One manifold may hold several points of the same pair, such as the corners of a box
            // lying flat; the key lets only the first in.
            const PairKey key = KeyOf(*c0, *c1);
            // A handful of pairs per step: a linear look keeps Bullet's order for sending.
            if (std::any_of(overlaps_.begin(), overlaps_.end(), [&](const Overlap& o) { return o.key == key; }))
                continue;
            // The livelier body hears first: a flying arrow before the ring it meets.
            if (Rank(b1->kind) < Rank(b0->kind))
                overlaps_.push_back({key, b1, b0, Ref<Collider>(*c1), Ref<Collider>(*c0)});
            else
                overlaps_.push_back({key, b0, b1, Ref<Collider>(*c0), Ref<Collider>(*c1)});
        }
    }
}

// Fills contacts_ for one mover, first with hits along the path and then with its overlaps at the
// end pose, for SendSwept to use straight away.
void TriggerTracker::Sweep(btCollisionWorld& world, PhysicsBody& mover) {
    contacts_.clear();
    const btTransform& from = mover.preStep;
    const btTransform& to = mover.body->getWorldTransform();
    const bool moved = from.getOrigin() != to.getOrigin() || from.getBasis() != to.getBasis();
    // An empty shape is no compound, but then there are no parts either and the pointer is never
    // followed.
    const auto* compound = static_cast<const btCompoundShape*>(mover.shape.get());
    for (std::size_t i = 0; moved && i < mover.parts.size(); ++i) {
        Collider* self = mover.colliders[i].Get();
        if (!self || !self->isActiveAndEnabled()) continue;
        const btTransform& local = compound->getChildTransform(static_cast<int>(i));
        SweepCollector collector;
        collector.tracker = this;
        collector.mover = &mover;
        collector.self = self;
        // Each part is swept alone, so its place in the compound is applied to both ends of the
        // path.
        world.convexSweepTest(mover.parts[i].get(), from * local, to * local, collector);
    }
    // What it overlaps at the end of the step without having met it on the way comes last.
    for (const Overlap& o : overlaps_) {
        if (!Involves(o, &mover)) continue;
        // A pair already met on the way keeps its earlier fraction instead of being added again at
        // 1.
        if (std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) { return c.key == o.key; })) continue;
        const bool moverIsA = o.bodyA == &mover;
        contacts_.push_back(
            {1.0f, static_cast<std::uint32_t>(contacts_.size()), o.key, moverIsA ? o.a : o.b, moverIsA ? o.b : o.a});
    }
    // Nearest first: the ring an arrow lands in is the first one it touches.
    std::sort(contacts_.begin(), contacts_.end(), [](const Contact& a, const Contact& b) {
        // std::sort does not keep equal elements in order, so hits at the same fraction fall back
        // on the order they were found in.
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.order < b.order;
    });
}

void TriggerTracker::SendSwept(PhysicsBody& mover) {
    const btTransform from = mover.preStep;
    // Copies, because PlaceBody moves the body and the end pose is still needed afterwards.
    const btTransform to = mover.body->getWorldTransform();
    bool displaced = false;  // standing at a contact pose instead of the end of the step
    bool stopped = false;
    for (const Contact& contact : contacts_) {
        if (WasOverlapping(contact.key) || Sent(contact.key)) continue;
        // Asked before each new contact, so the callback of the one before decides. With contacts
        // at 0.2 and 0.5, a body made kinematic at 0.2 never hears of 0.5.
        if (!BulletWorld::StillFlying(mover)) {
            stopped = true;
            break;
        }
        // An earlier callback may have destroyed either collider.
        if (!contact.self || !contact.other) continue;
        if (contact.fraction < 1.0f) {
            BulletWorld::PlaceBody(mover, Between(from, to, contact.fraction));
            displaced = true;
        } else if (displaced) {
            // A contact at fraction 1 belongs to the end pose, so a body left at an earlier
            // contact goes there first.
            BulletWorld::PlaceBody(mover, to);
            displaced = false;
        }
        MarkSent(contact.key);
        Send(contact.self, contact.other);
    }
    // The loop cannot notice a stop made by the last callback, so it is checked once more here. A
    // stopped body stays where it is; one still flying returns to the end pose.
    if (!stopped && !BulletWorld::StillFlying(mover)) stopped = true;
    if (stopped)
        stopped_.push_back(&mover);
    else if (displaced)
        BulletWorld::PlaceBody(mover, to);
}

void TriggerTracker::SendDiscrete() {
    for (std::size_t i = 0; i < overlaps_.size(); ++i) {
        const Overlap& o = overlaps_[i];
        if (WasOverlapping(o.key) || Sent(o.key)) continue;
        // Pairs of swept bodies are SendSwept's business: those it left unsent lie beyond where
        // the body stopped.
        if (std::any_of(swept_.begin(), swept_.end(), [&](const PhysicsBody* b) { return Involves(o, b); })) continue;
        MarkSent(o.key);
        Send(o.a, o.b);
    }
}

void TriggerTracker::KeepCurrent() {
    current_.clear();
    for (const Overlap& o : overlaps_) {
        // A stopped body never reached the end pose, so what it would have met there is not met.
        const bool unreached =
            std::any_of(stopped_.begin(), stopped_.end(), [&](const PhysicsBody* b) { return Involves(o, b); });
        // Left out of the history, the pair still counts as new if the body gets there in a later
        // step.
        if (unreached && !WasOverlapping(o.key) && !Sent(o.key)) continue;
        current_.push_back(o.key);
    }
    // Pairs met in passing are kept although they no longer overlap, so they are not sent again in
    // the very next step. Many sent pairs are overlaps as well, hence the sort and unique.
    current_.insert(current_.end(), sent_.begin(), sent_.end());
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
    // Swapping lets both vectors keep their storage from step to step.
    std::swap(previous_, current_);
}

bool TriggerTracker::WasOverlapping(const PairKey& key) const {
    return std::binary_search(previous_.begin(), previous_.end(), key);
}

bool TriggerTracker::Sent(const PairKey& key) const { return std::binary_search(sent_.begin(), sent_.end(), key); }

void TriggerTracker::MarkSent(const PairKey& key) {
    // Inserting at the lower bound keeps sent_ sorted, which Sent depends on.
    sent_.insert(std::lower_bound(sent_.begin(), sent_.end(), key), key);
}

bool TriggerTracker::Involves(const Overlap& overlap, const PhysicsBody* body) {
    return overlap.bodyA == body || overlap.bodyB == body;
}

// ---- sending -------------------------------------------------------------------

void TriggerTracker::Send(const Ref<Collider>& first, const Ref<Collider>& second) {
    Tell(first, second);
    // The first call may have destroyed a collider; Tell and TellObject look both up again, and
    // the second side then hears nothing.
    Tell(second, first);
}

void TriggerTracker::Tell(const Ref<Collider>& receiver, const Ref<Collider>& other) {
    const Collider* r = receiver.Get();
    if (!r) return;
    const Ref<GameObject> own(&r->gameObject());
    const Rigidbody* rb = r->attachedRigidbody();
    // Both targets are taken before any callback runs, since the first may destroy the collider
    // behind r. The carrier stays null when the Rigidbody is on the collider's own object, which
    // would otherwise hear twice.
    const Ref<GameObject> carrier(rb && &rb->gameObject() != &r->gameObject() ? &rb->gameObject() : nullptr);
    TellObject(own, other);
    if (carrier) TellObject(carrier, other);
}

void TriggerTracker::TellObject(const Ref<GameObject>& target, const Ref<Collider>& other) {
    const GameObject* object = target.Get();
    if (!object) return;
    // Behaviours added by a callback hear from the next contact on.
    const std::size_t count = object->components().size();
    for (std::size_t i = 0; i < count; ++i) {
        object = target.Get();  // a callback may destroy either side at once
        Collider* o = other.Get();
        // Components removed by a callback may leave i past the end of the list.
        if (!object || !o || object->destroyPending() || i >= object->components().size()) return;
        auto* behaviour = ComponentTypes::As<Behaviour>(object->components()[i].get());
        if (behaviour && behaviour->isActiveAndEnabled()) behaviour->OnTriggerEnter(*o);
    }
}

}  // namespace yc
