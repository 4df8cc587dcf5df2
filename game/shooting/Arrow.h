#pragma once
// One pooled arrow. It decides how its flight ends (a ring hit with that ring's
// score, or a failure), plays the impact cue, sticks where it hit and announces
// the outcome through the class-wide events. After its life time a finished
// arrow deactivates itself, which hands it back to the shooter's pool.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace yc {

class GameObject;
class Rigidbody;

class Arrow : public Behaviour {
public:
    using ThrowAction = Event<>;
    using HitAction = Event<int, float>;  // ring score, the arrow's distance to the target
    using FailAction = Event<>;
    static ThrowAction OnThrow;
    static HitAction OnHit;
    static FailAction OnFail;

    // Colliders on this layer are rings; each is named by its score.
    static constexpr int kRingLayer = 8;

    bool thrown = false;
    bool hitted = false;
    bool failed = false;
    float delayTimer = 0;     // seconds since the hit or failure
    float arrowLifeTime = 1;  // seconds a finished arrow stays visible
    float distance = 0;       // world units to the target, taken when activated
    Ref<GameObject> target;
    Ref<Rigidbody> thisRigidbody;
    Vector3 startSpeed{0, 0, 0};
    Prefab DummyArrow;      // the copy left in the target when arrows stay
    Ref<GameObject> trail;  // the flight trail (the child "Particle"): shown only while the arrow flies

    void SetThrown(const Vector3& speed);
    void SetHited(int targetScore);
    void SetFailed();
    void ResetArrow();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void Disable();
    void AttachToTargetAssembly();
    void StopTrail();
};

}  // namespace yc
