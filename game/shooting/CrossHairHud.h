#pragma once
// The aim as the player reads it, drawn on the HUD canvas at a fixed size in canvas units so it
// is as crisp at 640x360 as at 1280x720:
//  - the cross hair: light bars on a dark rim, so it reads on sky and on ground, shown exactly
//    while the shooter shows its first-person cross hair. While the player draws, its centre is where
//    the arrow would meet the target's face if loosed now (ShotPath), or the ground where it falls
//    short: it sinks while the draw is weak and rises onto the face as the power grows, so what it
//    covers is what the arrow hits. Kept on screen when that point is out of the view.
//  - the power readout: a slim bar beside the aim that fills as the draw's power grows, shown only
//    while the player is drawing, beside the first-person cross hair or the side view's marker, and
//    clear of the face when the cross hair is on it.
// The shooter still drives its own cross hair objects (their rules are its own); this only
// follows them. Runs after the shooter's and the camera's LateUpdate (it is built after them),
// so it draws where they left things this frame. Allocates nothing.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace yc {

class Collider;
class GameObject;
class Image;
class RectTransform;
class Shooter;

class CrossHairHud : public Behaviour {
public:
    Ref<Shooter> shooter;
    Ref<RectTransform> crossHair;  // the light-on-dark cross
    Ref<RectTransform> readout;    // the power bar and its dark track
    Ref<Image> powerFill;          // vertical fill, 0 at no draw to 1 at full power
    // The target's board: the arrow's path is taken to the front of it, and the power bar kept beside
    // the face it spans.
    Ref<Collider> face;
    float groundHeight = 0;  // world y of the ground's top, where a weak shot comes down
    // Canvas units from the aim's centre to the middle of the power bar, at the least.
    float readoutOffset = 40;
    float readoutGap = 10;  // canvas units between the face's edge and the bar
    Color fillColor{1.0f, 0.9f, 0.35f, 1};
    Color fullColor{0.35f, 1.0f, 0.45f, 1};  // once the draw can get no stronger

    // The fill shown for the shooter's present draw: its normalised power while drawing, else 0.
    static float PowerFraction(const Shooter& shooter);
    static bool IsDrawing(const Shooter& shooter);
    // Where a first-person shot loosed now would land: on the face's front, or on the ground short of
    // it. Nothing without an arrow on the bow or a face.
    std::optional<Vector3> Landing(const Shooter& shooter) const;

    void LateUpdate() override;

private:
    static const GameObject* ShownMarker(const Shooter& shooter);
    // The canvas point of a world point, on a whole screen pixel so thin bars stay sharp.
    Vector2 CanvasPoint(const RectTransform& rect, const Vector3& world) const;
    // Keeps a point far enough inside the canvas for a rectangle of this half size round it.
    static Vector2 OnScreen(Vector2 at, Vector2 halfSize);
    // Canvas units from the aim to the bar: clear of the face when the aim is on it.
    float ReadoutOffset(const RectTransform& rect, bool firstPerson) const;
};

}  // namespace yc
