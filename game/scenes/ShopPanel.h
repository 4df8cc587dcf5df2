#pragma once
// The menu's shop panel (ShopScript): a bar with the balance and Close, a row of cards per kind (each with
// its item button showing the item's picture and name, its price or "Owned" / "Equipped", Specs, Buy and
// Equip), the low-coins notice and the equip confirmation, and a details panel per kind beside which the
// item's 3D model turns in front of the menu camera. It fits any screen the canvas scales to.
#include "engine/render/Environment.h"

namespace yc {

class GameObject;
class MenuController;
class Scene;
class ShopScript;

class ShopPanel {
public:
    // The light the preview models are shown under: brighter than the menu's own, from behind the camera.
    // Build it before the menu's sky, so it takes over the scene's light while it is shown.
    static GameObject& BuildPreviewLight(Scene& scene, const Environment& menuSky);
    static ShopScript& Build(Scene& scene, GameObject& canvas, GameObject& camera, GameObject& previewLight,
                             MenuController& menu);
};

}  // namespace yc
