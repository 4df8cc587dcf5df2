#include "engine/physics/internal/PairDispatcher.h"

#include "engine/physics/internal/BulletWorld.h"

namespace yc {

namespace {

const PhysicsBody* BodyOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object ? static_cast<const PhysicsBody*>(object->getUserPointer()) : nullptr;
}

}  // namespace

PairDispatcher::PairDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    setNearCallback(&PairDispatcher::NearCallback);
}

void PairDispatcher::Begin(Pass pass) {
    pass_ = pass;
    if (pass == Pass::Triggers) ++triggerPass_;
}

void PairDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                  const btDispatcherInfo& info) {
    if (static_cast<PairDispatcher&>(dispatcher).Wanted(pair))
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool PairDispatcher::Wanted(const btBroadphasePair& pair) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const PhysicsBody* a = BodyOf(pair.m_pProxy0);
    const PhysicsBody* b = BodyOf(pair.m_pProxy1);
    if (!a || !b) return true;
    // Contacts without a response never reach the solver; those of a trigger are read after the step.
    const bool pushes = needsResponse(o0, o1);
    if (pass_ == Pass::Step) return pushes || (!a->anyTrigger && !b->anyTrigger);
    if (!a->anyTrigger && !b->anyTrigger) return false;
    if (pushes || !pair.m_algorithm) return true;
    // Only trigger passes look at this pair, so it was last tested at the poses of the last one.
    const bool movedA = a->movedAtTriggerPass == triggerPass_, movedB = b->movedAtTriggerPass == triggerPass_;
    if (!movedA && !movedB) return false;
    return !(movedA && movedB && MovedTogether(*a, *b));
}

// Two bodies carried by the same parent (a stuck arrow and the rings of a moving target) keep
// their overlap; only rounding tells their moves apart.
bool PairDispatcher::MovedTogether(const PhysicsBody& a, const PhysicsBody& b) {
    using Kind = PhysicsBody::Kind;
    if (a.kind == Kind::Dynamic || b.kind == Kind::Dynamic || a.movedApart || b.movedApart) return false;
    constexpr float kSame = 1e-5f;
    const btTransform& ma = a.triggerMove;
    const btTransform& mb = b.triggerMove;
    if ((ma.getOrigin() - mb.getOrigin()).length2() > kSame * kSame) return false;
    for (int row = 0; row < 3; ++row)
        if ((ma.getBasis()[row] - mb.getBasis()[row]).length2() > kSame * kSame) return false;
    return true;
}

}  // namespace yc
