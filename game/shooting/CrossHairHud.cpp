/*
 * Places the cross hair and the power bar on the HUD from the shooter's state, once a frame.
 * LateUpdate finds the aim as a world point (the predicted landing, or a marker the shooter
 * shows), turns it into canvas units with CanvasPoint and keeps it in view with OnScreen. The bar
 * is then set beside that same point, so the cross hair has to be placed first. Nothing is written
 * back to the shooter.
 */
#include "game/shooting/CrossHairHud.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/match/GameController.h"
#include "game/shooting/Shooter.h"
#include "game/shooting/ShotPath.h"

namespace yc {

namespace {

void Show(const Ref<RectTransform>& rect, bool shown) {
    if (RectTransform* r = rect.Get())
        if (r->gameObject().activeSelf() != shown) r->gameObject().SetActive(shown);
}

const GameObject* ShownObject(const Ref<GameObject>& object) {
    const GameObject* o = object.Get();
    return o && o->activeInHierarchy() ? o : nullptr;
}

}  // namespace

bool CrossHairHud::IsDrawing(const Shooter& s) { return s.isPressed && !s.isArrowShooted && ShownMarker(s); }

float CrossHairHud::PowerFraction(const Shooter& s) {
    return IsDrawing(s) ? std::clamp(s.normalizedPower, 0.0f, 1.0f) : 0.0f;
}

// The first-person cross hair, else the side view's marker, whichever the shooter shows.
const GameObject* CrossHairHud::ShownMarker(const Shooter& s) {
    if (const GameObject* fpv = ShownObject(s.FPV_CrossHair)) return fpv;
    return ShownObject(s.TPV_CrossHair);
}

std::optional<Vector3> CrossHairHud::Landing(const Shooter& s) const {
    const Collider* board = face.Get();
    const std::optional<ShotPath::Launch> launch = ShotPath::FirstPersonLaunch(s);
    if (!board || !launch) return std::nullopt;
    // The board's largest x is taken as its front, so the path is followed to that plane and not
    // to the board's centre.
    return ShotPath::Landing(*launch, board->bounds().max().x, groundHeight);
}

Vector2 CrossHairHud::CanvasPoint(const RectTransform& rect, const Vector3& world) const {
    const GameController* match = GameController::data.Get();
    if (!match) return {0, 0};
    Vector2 at = match->WorldToCanvasPosition(world);
    if (const Canvas* canvas = rect.canvas()) {
        const float pixelsPerUnit = canvas->scaleFactor();
        // Rounds in screen pixels, then goes back to canvas units: at a scale of 0.5, 101.3 units
        // are 50.65 pixels, rounded to 51, which gives 102 units.
        if (pixelsPerUnit > 0) at = glm::round(at * pixelsPerUnit) / pixelsPerUnit;
    }
    return at;
}

Vector2 CrossHairHud::OnScreen(Vector2 at, Vector2 halfSize) {
    const GameController* match = GameController::data.Get();
    const RectTransform* canvas = match ? match->canvasRect.Get() : nullptr;
    if (!canvas) return at;
    const Vector2 size = canvas->rect().size(), pivot = canvas->pivot;
    // Canvas points count from the pivot. On a 1280 wide canvas with its pivot at 0.5, a half
    // width of 20 allows x from -620 to 620.
    const Vector2 low = -size * pivot + halfSize, high = size * (Vector2(1) - pivot) - halfSize;
    // A rectangle larger than the canvas would put high below low, which clamp does not allow; it
    // is then held at low.
    return glm::clamp(at, low, glm::max(low, high));
}

float CrossHairHud::ReadoutOffset(const RectTransform& rect, bool firstPerson) const {
    const Collider* board = face.Get();
    if (!firstPerson || !board) return readoutOffset;
    const Bounds b = board->bounds();
    const Vector3 front{b.max().x, b.center.y, b.center.z};
    // The face's radius as seen on the canvas, from its centre to its top edge, so the bar moves
    // outward as the camera nears. A radius of 100, a gap of 10 and a bar 12 wide give an offset
    // of 116.
    const float radius = glm::length(CanvasPoint(rect, front + Vector3(0, b.extents.y, 0)) - CanvasPoint(rect, front));
    const Vector2 barSize = rect.rect().size();
    return std::max(readoutOffset, radius + readoutGap + barSize.x * 0.5f);
}

void CrossHairHud::LateUpdate() {
    const Shooter* s = shooter.Get();
    const GameObject* fpv = s ? ShownObject(s->FPV_CrossHair) : nullptr;
    const bool drawing = s && IsDrawing(*s);
    Show(crossHair, fpv != nullptr);
    Vector2 aim{0, 0};
    if (RectTransform* cross = crossHair.Get(); cross && fpv) {
        const std::optional<Vector3> landing = drawing ? Landing(*s) : std::nullopt;
        // In front of the camera, or it would show mirrored; a point behind it is below the view.
        const Camera* camera = Camera::main();
        const bool ahead = landing && camera && camera->WorldToViewportPoint(*landing).z > 0;
        aim = CanvasPoint(*cross, ahead ? *landing : fpv->transform().position());
        // Far below any canvas, so OnScreen brings it back to the bottom edge.
        if (landing && !ahead) aim.y = -1e6f;
        // Kept far enough in for the bar beside it too, so the two stay level at the screen's edge.
        Vector2 half = cross->rect().size() * 0.5f;
        if (const RectTransform* bar = readout.Get()) half.y = std::max(half.y, bar->rect().size().y * 0.5f);
        aim = OnScreen(aim, half);
        cross->anchoredPosition = aim;
    }

    Show(readout, drawing);
    if (!drawing) return;
    if (RectTransform* bar = readout.Get()) {
        // IsDrawing has already required a shown marker, so ShownMarker is not null here.
        const Vector2 at = fpv ? aim : CanvasPoint(*bar, ShownMarker(*s)->transform().position());
        const Vector2 half = bar->rect().size() * 0.5f;
        const float offset = ReadoutOffset(*bar, fpv != nullptr);
        // To the right of the aim, or to its left where the right would leave the screen.
        const Vector2 right = at + Vector2(offset, 0);
        // The two are equal only if nothing had to be clamped; otherwise the bar goes to the left,
        // and is kept on screen there as well.
        bar->anchoredPosition = OnScreen(OnScreen(right, half) == right ? right : at - Vector2(offset, 0), half);
    }
    if (Image* fill = powerFill.Get()) {
        const float fraction = PowerFraction(*s);
        fill->SetFillAmount(fraction);
        fill->color = fraction >= 1.0f ? fullColor : fillColor;
    }
}

}  // namespace yc
