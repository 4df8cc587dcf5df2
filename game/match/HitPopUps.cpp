#include "game/match/HitPopUps.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/GameController.h"
#include "game/match/PopUpLanding.h"
#include "game/shooting/Shooter.h"
#include "game/shooting/Transformer.h"

namespace yc {

const Transform* HitPopUps::ArrowTip(const Shooter* shooter) {
    const GameObject* arrow = shooter ? shooter->currentArrow.Get() : nullptr;
    const Transform* body = arrow ? arrow->transform().GetChild(0) : nullptr;
    return body ? body->GetChild(0) : nullptr;
}

Vector2 HitPopUps::CanvasPoint(const Vector3& worldPoint) {
    const GameController* match = GameController::data.Get();
    return match ? match->WorldToCanvasPosition(worldPoint) : Vector2{0, 0};
}

// The label's centre as a canvas point, measured like WorldToCanvasPosition measures (from the
// canvas pivot). The HUD is a screen overlay: a label's transform holds screen pixels, not a
// world point, so sending it through the camera would aim the flight at nowhere in particular.
Vector2 HitPopUps::LabelPoint(const Text& label) {
    const GameController* match = GameController::data.Get();
    const RectTransform* canvas = match ? match->canvasRect.Get() : nullptr;
    const RectTransform* rect = label.GetComponent<RectTransform>();
    if (!canvas || !rect) return {0, 0};
    const Vector2 size = canvas->size();
    return rect->GetCanvasRect().center() - size * canvas->pivot;
}

Vector2 HitPopUps::LandingPoint(const Text& label) {
    const PopUpLanding* landing = label.GetComponent<PopUpLanding>();
    return LabelPoint(label) + (landing ? landing->offset : Vector2{0, 0});
}

void HitPopUps::Anchor(GameObject& object, const Vector3& worldPoint) {
    if (RectTransform* rect = object.GetComponent<RectTransform>()) rect->anchoredPosition = CanvasPoint(worldPoint);
}

void HitPopUps::RingScore(Text& pop, const Vector3& tipPosition) {
    Anchor(pop.gameObject(), tipPosition + Vector3(0, kRingScoreRaise, 0));
    Transformer* tween = pop.GetComponent<Transformer>();
    if (!tween) return;
    tween->ScalePunch({1, 1, 1}, 0.5f, 1, 0.25f, 0);
    pop.transform().SetLocalEulerAngles({0, 0, -180});
    tween->RotateAdd({0, 0, 180}, 0.55f, 0);
}

void HitPopUps::Combo(Text& pop, const Vector3& tipPosition, const Text* scoreLabel) {
    Anchor(pop.gameObject(), tipPosition - Vector3(0, 2, 0));
    Transformer* tween = pop.GetComponent<Transformer>();
    if (!tween) return;
    if (scoreLabel) {
        const Vector2 to = LandingPoint(*scoreLabel);
        tween->MoveTo({to.x, to.y, 0}, 1, 0.5f);
    }
    pop.transform().SetLocalScale({0, 0, 0});
    tween->ScalePunch({1, 1, 1}, 0.5f, 1, 1, 0);
}

void HitPopUps::ArrowsGained(Text& pop, const Vector3& tipPosition, const Text* arrowsLabel) {
    Anchor(pop.gameObject(), tipPosition + Vector3(0.5f, 0, 0));
    Transformer* tween = pop.GetComponent<Transformer>();
    if (!tween) return;
    if (arrowsLabel) {
        const Vector2 to = LandingPoint(*arrowsLabel);
        tween->MoveTo({to.x, to.y, 0}, 1.5f, 0.5f);
    }
    tween->ScalePunch({1, 1, 1}, 0.5f, 1, 1.5f, 0);
}

void HitPopUps::MissLabel(Text& pop, const Vector3& tipPosition) {
    Anchor(pop.gameObject(), tipPosition + Vector3(0, kMissLabelRaise, 0));
}

// Like Anchor, but the whole rectangle stays inside the canvas, under its top row; a point behind the camera (whose
// projection is mirrored) goes to the middle of the screen.
void HitPopUps::AnchorOnScreen(GameObject& object, const Vector3& worldPoint) {
    RectTransform* rect = object.GetComponent<RectTransform>();
    const GameController* match = GameController::data.Get();
    const RectTransform* canvas = match ? match->canvasRect.Get() : nullptr;
    const Camera* camera = Camera::main();
    if (!rect || !canvas || !camera) return;
    const bool inFront = camera->WorldToViewportPoint(worldPoint).z > 0;
    const Vector2 at = inFront ? CanvasPoint(worldPoint) : Vector2{0, 0};
    const Vector2 size = canvas->size();
    // Below the HUD's top row (title, score, goal), which the feedback must not cover.
    const Vector2 low = -size * canvas->pivot,
                  high = size * (Vector2{1, 1} - canvas->pivot) - Vector2{0, kTopRowHeight};
    // Room the rectangle needs on each side of its pivot.
    const Vector2 below = rect->size() * rect->pivot, above = rect->size() * (Vector2{1, 1} - rect->pivot);
    const auto keep = [](float v, float lo, float hi) { return std::clamp(v, lo, std::max(lo, hi)); };
    rect->anchoredPosition = {keep(at.x, low.x + below.x, high.x - above.x),
                              keep(at.y, low.y + below.y, high.y - above.y)};
}

void HitPopUps::PlaceMissWord(GameObject& word, const Vector3& tipPosition) {
    AnchorOnScreen(word, tipPosition + Vector3(0, kMissLabelRaise, 0));
}

void HitPopUps::PlaceRingBadge(GameObject& badge, const Vector3& tipPosition) {
    AnchorOnScreen(badge, tipPosition + Vector3(0, kRingScoreRaise, 0));
}

void HitPopUps::HitMarker(GameObject& marker, const Transform& tip, const Transform& frame) {
    marker.SetActive(true);
    // Measured in the frame's axes without moving the hit point out of the arrow and back.
    const Transform* hitPoint = tip.GetChild(0);
    const Vector3 p = frame.InverseTransformPoint(hitPoint ? hitPoint->position() : tip.position());
    if (RectTransform* rect = marker.GetComponent<RectTransform>())
        rect->anchoredPosition = {p.z * kDiagramUnitsPerMetre, p.x * kDiagramUnitsPerMetre};
    if (Transformer* tween = marker.GetComponent<Transformer>()) tween->ScalePunch({2, 2, 0}, 0.5f, 1, 0, 0);
}

}  // namespace yc
