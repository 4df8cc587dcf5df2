/*
 * Copies the shooter's aim onto the HUD after it has settled for the frame. LateUpdate reads which
 * marker the shooter shows, switches the cross hair and the power ring on or off to match, and
 * moves them over it through Follow. The shooter is only read, never changed.
 */
#include "game/shooting/CrossHairHud.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/match/GameController.h"
#include "game/shooting/Shooter.h"

namespace yc {

namespace {

void Show(const Ref<RectTransform>& rect, bool shown) {
    // SetActive is called only on a real change, and an unset reference is skipped.
    if (RectTransform* r = rect.Get())
        if (r->gameObject().activeSelf() != shown) r->gameObject().SetActive(shown);
}

const GameObject* ShownObject(const Ref<GameObject>& object) {
    const GameObject* o = object.Get();
    // Tests the whole hierarchy, so a marker under an inactive parent counts as hidden.
    return o && o->activeInHierarchy() ? o : nullptr;
}

}  // namespace

// A shown marker is part of the condition, which is why LateUpdate can dereference ShownMarker
// without a check once this holds.
bool CrossHairHud::IsDrawing(const Shooter& s) { return s.isPressed && !s.isArrowShooted && ShownMarker(s); }

float CrossHairHud::PowerFraction(const Shooter& s) {
    return IsDrawing(s) ? std::clamp(s.normalizedPower, 0.0f, 1.0f) : 0.0f;
}

// The first-person cross hair, else the side view's marker, whichever the shooter shows.
const GameObject* CrossHairHud::ShownMarker(const Shooter& s) {
    if (const GameObject* fpv = ShownObject(s.FPV_CrossHair)) return fpv;
    return ShownObject(s.TPV_CrossHair);
}

// Puts the rectangle over the marker, its centre on a whole screen pixel so thin bars stay sharp.
void CrossHairHud::Follow(RectTransform& rect, const GameObject& marker) const {
    const GameController* match = GameController::data.Get();
    if (!match) return;
    Vector2 at = match->WorldToCanvasPosition(marker.transform().position());
    if (const Canvas* canvas = rect.canvas()) {
        const float pixelsPerUnit = canvas->scaleFactor();
        // Rounds in pixels and converts back: at scale 1.5, 10.3 units is 15.45 pixels, which
        // becomes 15 and so 10 units. A scale of zero skips this and avoids the division.
        if (pixelsPerUnit > 0) at = glm::round(at * pixelsPerUnit) / pixelsPerUnit;
    }
    rect.anchoredPosition = at;
}

void CrossHairHud::LateUpdate() {
    const Shooter* s = shooter.Get();
    const GameObject* fpv = s ? ShownObject(s->FPV_CrossHair) : nullptr;
    // Tied to the first-person marker alone, while the ring below accepts either one.
    Show(crossHair, fpv != nullptr);
    if (RectTransform* cross = crossHair.Get(); cross && fpv) Follow(*cross, *fpv);

    const bool drawing = s && IsDrawing(*s);
    Show(readout, drawing);
    if (!drawing) return;
    if (RectTransform* ring = readout.Get()) Follow(*ring, *ShownMarker(*s));
    if (Image* fill = powerFill.Get()) {
        const float fraction = PowerFraction(*s);
        fill->SetFillAmount(fraction);
        // The fraction is clamped to exactly 1, so the full colour appears as soon as the power
        // reaches its limit.
        fill->color = fraction >= 1.0f ? fullColor : fillColor;
    }
}

}  // namespace yc
