#include "engine/ui/GraphicRaycaster.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UILayout.h"

namespace yc {
namespace {

bool IsHitBy(const Graphic& g, const UILayout::Frame& frame, Vector2 point) {
    return g.raycastTarget && g.isActiveAndEnabled() && UILayout::Contains(frame, point);
}

// Walks the drawing order backwards, so the first graphic hit is the topmost.
Graphic* TopmostUnder(const Transform& t, const UILayout::Frame& frame, Vector2 point) {
    const auto& children = t.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (UILayout::HidesSubtree(**it)) continue;
        if (Graphic* hit = TopmostUnder(**it, UILayout::ChildFrame(frame, **it), point)) return hit;
    }
    const auto& components = t.gameObject().components();
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        if (auto* g = ComponentTypes::As<Graphic>(it->get()); g && IsHitBy(*g, frame, point)) return g;
    return nullptr;
}

}  // namespace

Graphic* GraphicRaycaster::Raycast(Vector2 screenPixels) {
    static std::vector<Canvas*> canvases;  // reused, so hit tests allocate nothing once warm
    Canvas::GetRootCanvasesInDrawOrder(canvases);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Graphic* hit = Raycast(**it, screenPixels)) return hit;
    return nullptr;
}

Graphic* GraphicRaycaster::Raycast(const Canvas& rootCanvas, Vector2 screenPixels) {
    if (!rootCanvas.isActiveAndEnabled()) return nullptr;
    return TopmostUnder(rootCanvas.transform(), UILayout::CanvasFrame(rootCanvas), screenPixels);
}

}  // namespace yc
