/*
 * Swaps an arrow's model between its rest pose, saved in Awake, and a sunk pose worked out from
 * where the tip is at the hit. LateUpdate follows the arrow's flags, and sunk_ lets each change
 * happen once; while no target is found it stays false, so the next frame tries again.
 */
#include "game/shooting/StuckArrowLook.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "game/shooting/Arrow.h"

namespace yc {

void StuckArrowLook::Awake() {
    if (Transform* m = model.Get()) {
        restPosition_ = m->localPosition();
        restRotation_ = m->localRotation();
        restScale_ = m->localScale();
    }
    flight_ = GetComponent<Arrow>();
}

void StuckArrowLook::LateUpdate() {
    const Arrow* arrow = flight_.Get();
    if (!arrow) return;
    if (arrow->hitted && !sunk_) Sink();
    if (!arrow->hitted && !arrow->thrown && sunk_) Restore();
}

void StuckArrowLook::Sink() {
    Transform* m = model.Get();
    const GameObject* face = GameObject::Find("target");
    if (!m || !face) return;
    const Vector3 outward = face->transform().right();  // rings face +x of the target
    const Vector3 tip = m->TransformPoint({0, 0, kTipZ});
    const Vector3 into = -outward;
    const Quaternion square = glm::rotation(m->forward(), into) * m->rotation();
    // The tip goes 2 * 0.5 - 0.3 = 0.7 past the strike point, which puts the middle 0.2 past it
    // and leaves the tail of a one-unit arrow 0.3 in front.
    const Vector3 sunkTip = tip + into * (2.0f * kTipZ - kVisibleLength);
    m->SetPositionAndRotation(sunkTip - into * kTipZ, square);
    m->SetLocalScale(restScale_ * Vector3(kStuckThickness, kStuckThickness, 1));
    sunk_ = true;
    // The arrow has arrived: its trail would only hang between the face and the close-up after the hit.
    if (const Arrow* arrow = flight_.Get(); arrow && !isDummy) SetActive(arrow->trail, false);
}

void StuckArrowLook::Restore() {
    if (Transform* m = model.Get()) {
        m->SetLocalPosition(restPosition_);
        m->SetLocalRotation(restRotation_);
        m->SetLocalScale(restScale_);
    }
    sunk_ = false;
}

}  // namespace yc
