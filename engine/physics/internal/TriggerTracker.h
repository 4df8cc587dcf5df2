#pragma once
// Engine-internal: finds the trigger enters of a physics step and sends them.
//
// A pair is two colliders, at least one a trigger, that overlap; it is new in the first
// step in which it overlaps and was not overlapping in the step before. Discrete pairs
// are read from Bullet's contact manifolds at the poses after the step. A continuous
// body is also swept from its pose before the step to its pose after, and its new pairs
// are sent nearest first, each with the body placed where that contact happens; once a
// callback stops the body (kinematic, disabled or moved by game code) the rest of its
// path is never reached, so nothing further along it is sent.
#include <btBulletDynamicsCommon.h>

#include <compare>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace yc {

class Collider;
class GameObject;
struct PhysicsBody;

class TriggerTracker {
public:
    // Call with the world already stepped and dynamic poses written back. Callbacks run
    // inside; the body list must not change while they do (additions wait for a sync).
    void Run(btCollisionWorld& world, const std::vector<std::unique_ptr<PhysicsBody>>& bodies);
    void Clear();

private:
    struct PairKey {
        std::uint64_t lo = 0, hi = 0;
        auto operator<=>(const PairKey&) const = default;
    };
    struct Overlap {
        PairKey key;
        PhysicsBody* bodyA;
        PhysicsBody* bodyB;
        Ref<Collider> a, b;
    };
    // A contact of the swept body: `self` is its collider, `other` what it touches.
    struct Contact {
        float fraction;  // 0 at the pose before the step, 1 at the pose after
        std::uint32_t order;
        PairKey key;
        Ref<Collider> self, other;
    };

    void GatherOverlaps(btCollisionWorld& world);
    void Sweep(btCollisionWorld& world, PhysicsBody& mover);
    void SendSwept(PhysicsBody& mover);
    void SendDiscrete();
    void KeepCurrent();
    bool WasOverlapping(const PairKey& key) const;
    bool Sent(const PairKey& key) const;
    void MarkSent(const PairKey& key);
    static bool Involves(const Overlap& overlap, const PhysicsBody* body);

    static PairKey KeyOf(const Collider& a, const Collider& b);
    static void Send(const Ref<Collider>& first, const Ref<Collider>& second);
    static void Tell(const Ref<Collider>& receiver, const Ref<Collider>& other);
    static void TellObject(const Ref<GameObject>& target, const Ref<Collider>& other);

    friend struct SweepCollector;

    std::vector<PairKey> previous_;  // sorted: the pairs overlapping after the last step
    std::vector<PairKey> current_;
    std::vector<PairKey> sent_;  // sorted: pairs sent this step
    std::vector<Overlap> overlaps_;
    std::vector<Contact> contacts_;
    std::vector<const PhysicsBody*> swept_;
    std::vector<const PhysicsBody*> stopped_;
};

}  // namespace yc
