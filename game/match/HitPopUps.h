#pragma once
// The animated texts the mode controllers show over a landed arrow, and the marker
// on the HUD target diagram. Each pop-up is a UI text with a Transformer on its
// object; positions are canvas points relative to the canvas pivot, taken from the
// arrow tip through GameController::WorldToCanvasPosition.
#include "engine/core/Math.h"

namespace yc {

class GameObject;
class Shooter;
class Text;
class Transform;

class HitPopUps {
public:
    // The tip of the shooter's current arrow: the first child of its first child. At a hit
    // or miss this is still the arrow that has just landed.
    static const Transform* ArrowTip(const Shooter* shooter);

    // Ring score: grows from its scale (zero when idle) above the tip, holds, shrinks,
    // turning half a turn on the way.
    static void RingScore(Text& pop, const Vector3& tipPosition);
    // Combo: appears under the tip and flies to the score label, coming to rest at the label's landing
    // (PopUpLanding) beside it.
    static void Combo(Text& pop, const Vector3& tipPosition, const Text* scoreLabel);
    // Arrows gained: appears beside the tip and flies to the arrows-left label's landing.
    static void ArrowsGained(Text& pop, const Vector3& tipPosition, const Text* arrowsLabel);
    // The miss label is only placed above the tip; nothing animates it.
    static void MissLabel(Text& pop, const Vector3& tipPosition);
    // The HUD's own shot feedback, which no rule reads: the miss word at the miss label's place,
    // and the ring badge where the ring score rises. Both are kept wholly on screen (an arrow
    // can land out of the camera's sight) and under the HUD's top row, so they always read.
    static void PlaceMissWord(GameObject& word, const Vector3& tipPosition);
    static void PlaceRingBadge(GameObject& badge, const Vector3& tipPosition);
    // Shows the marker at the hit point's place on the diagram: the hit point is the tip's
    // first child, measured in frame's axes, kDiagramUnitsPerMetre canvas units per world unit.
    static void HitMarker(GameObject& marker, const Transform& tip, const Transform& frame);

    // Canvas units per world unit: the 3.66-unit face (3 units to the metre) maps onto a diagram
    // 61 canvas units across, 50 to each metre of the face.
    static constexpr float kDiagramUnitsPerMetre = 50.0f / 3.0f;
    static constexpr float kRingScoreRaise = 1.5f;  // world units above the tip
    static constexpr float kMissLabelRaise = 0.5f;
    static constexpr float kTopRowHeight = 170;  // canvas units the HUD's top labels take

private:
    static void Anchor(GameObject& object, const Vector3& worldPoint);
    static Vector2 CanvasPoint(const Vector3& worldPoint);
    static Vector2 LabelPoint(const Text& label);
    static Vector2 LandingPoint(const Text& label);
    static void AnchorOnScreen(GameObject& object, const Vector3& worldPoint);
};

}  // namespace yc
