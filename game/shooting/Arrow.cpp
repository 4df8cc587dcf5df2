/*
 * Takes an arrow from loosing to its return to the pool. The shooter calls SetThrown; after that a
 * trigger contact, or a body that has gone to sleep, leads to SetHited or SetFailed, and the first
 * of the two to come raises its event. From then on Update only counts the life time, then clears
 * the flags and switches the object off.
 */
#include "game/shooting/Arrow.h"

#include <charconv>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Handheld.h"
#include "game/data/GameManager.h"
#include "game/data/SoundController.h"

namespace yc {

Arrow::ThrowAction Arrow::OnThrow;
Arrow::HitAction Arrow::OnHit;
Arrow::FailAction Arrow::OnFail;

void Arrow::Awake() {
    target = GameObject::Find("target");
    thisRigidbody = GetComponent<Rigidbody>();
}

void Arrow::OnEnable() {
    if (GameObject* t = target.Get()) distance = glm::length(transform().position() - t->transform().position());
}

void Arrow::SetThrown(const Vector3& speed) {
    startSpeed = speed;
    thrown = true;
    transform().SetParent(nullptr, true);
    OnThrow.Raise();
}

void Arrow::SetHited(int targetScore) {
    // The first outcome stands: a second ring, or a pole touched after the ring, raises no further
    // event for this flight.
    if (hitted || failed) return;
    hitted = true;
    OnHit.Raise(targetScore, distance);
}

void Arrow::SetFailed() {
    if (failed || hitted) return;
    failed = true;
    OnFail.Raise();
}

void Arrow::ResetArrow() {
    hitted = thrown = failed = false;
    delayTimer = 0;
}

void Arrow::Update() {
    if (failed || hitted) {
        Disable();
        return;
    }
    // An arrow that comes to rest with no outcome counts as a failure, so its life time can start
    // to run.
    if (thrown && thisRigidbody && thisRigidbody->IsSleeping()) SetFailed();
}

void Arrow::Disable() {
    delayTimer += Time::deltaTime();
    if (delayTimer > arrowLifeTime) {
        hitted = thrown = failed = false;
        delayTimer = 0;
        gameObject().SetActive(false);
    }
}

void Arrow::AttachToTargetAssembly() {
    GameObject* t = target.Get();
    if (t && t->transform().parent()) transform().SetParent(t->transform().parent(), true);
}

void Arrow::StopTrail() { SetActive(trail, false); }

static bool ParseRingScore(const std::string& name, int& score) {
    // The whole name must be a number: "10" gives 10, while "10b" stops before its end and an
    // empty name has no digits, so both are refused.
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), score);
    return ec == std::errc() && end == name.data() + name.size();
}

void Arrow::OnTriggerEnter(Collider& other) {
    SoundController* sound = SoundController::data.Get();
    if (!hitted) {
        if (other.CompareTag("target")) {
            if (sound) sound->PlayArrowHitTarget();
            if (GameManager::Instance().isArrowStay && DummyArrow)
                DummyArrow.Instantiate(transform().position(), transform().rotation());
            Handheld::Vibrate();
        } else if (other.CompareTag("pole")) {
            if (sound) sound->PlayArrowHitPole();
        } else if (other.CompareTag("ground")) {
            if (sound) sound->PlayArrowHitGround();
            StopTrail();
        }
    }
    if (other.gameObject().layer() == kRingLayer && !hitted) {
        int score = 0;
        if (ParseRingScore(other.name(), score)) {
            // Attached before the event goes out, so listeners find the arrow already under the
            // target's parent.
            AttachToTargetAssembly();
            SetHited(score);
        } else {
            Debug::LogError("ring collider '" + other.name() + "' is not named by its score; the hit is not counted");
        }
    }
    if (other.CompareTag("pole")) {
        AttachToTargetAssembly();
        StopTrail();
        SetFailed();
    }
    if (other.CompareTag("deadZone")) {
        SetFailed();
        // Leaves before the body is frozen, so an arrow in the dead zone keeps moving until its
        // life time ends; other triggers stop it where it touched.
        return;
    }
    if (thisRigidbody) thisRigidbody->SetIsKinematic(true);
}

}  // namespace yc
