#pragma once
// The aim as the player reads it, drawn on the HUD canvas at a fixed size in canvas units so it
// is as crisp at 640x360 as at 1280x720:
//  - the cross hair: light bars on a dark rim, so it reads on sky and on ground, shown exactly
//    while the shooter shows its first-person cross hair, at that cross hair's place on screen;
//  - the power readout: a ring around the aim that fills as the draw's power grows, shown only
//    while the player is drawing, around the first-person cross hair or the side view's marker.
// The shooter still drives its own cross hair objects (their rules are its own); this only
// follows them. Runs after the shooter's and the camera's LateUpdate (it is built after them),
// so it draws where they left things this frame. Allocates nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace yc {

class GameObject;
class Image;
class RectTransform;
class Shooter;

class CrossHairHud : public Behaviour {
public:
    Ref<Shooter> shooter;
    Ref<RectTransform> crossHair;  // the light-on-dark cross
    Ref<RectTransform> readout;    // the power ring and its dark track
    Ref<Image> powerFill;          // radial fill, 0 at no draw to 1 at full power
    Color fillColor{1.0f, 0.9f, 0.35f, 1};
    Color fullColor{0.35f, 1.0f, 0.45f, 1};  // once the draw can get no stronger

    // The fill shown for the shooter's present draw: its normalised power while drawing, else 0.
    static float PowerFraction(const Shooter& shooter);
    static bool IsDrawing(const Shooter& shooter);

    void LateUpdate() override;

private:
    static const GameObject* ShownMarker(const Shooter& shooter);
    void Follow(RectTransform& rect, const GameObject& marker) const;
};

}  // namespace yc
