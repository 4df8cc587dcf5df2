#include "engine/ui/GraphicRaycaster.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UILayout.h"

namespace yc {
namespace {

// A rectangle worked out only when something in it can be hit: most of a HUD is text and pictures
// that take no pointer, and their frames are the bulk of a walk.
class LazyFrame {
public:
    explicit LazyFrame(const UILayout::Frame& root) : frame_(root), known_(true) {}
    LazyFrame(const LazyFrame& parent, const Transform& t) : parent_(&parent), transform_(&t) {}
    const UILayout::Frame& get() const {
        if (!known_) {
            frame_ = UILayout::ChildFrame(parent_->get(), *transform_);
            known_ = true;
        }
        return frame_;
    }

private:
    const LazyFrame* parent_ = nullptr;
    const Transform* transform_ = nullptr;
    mutable UILayout::Frame frame_;
    mutable bool known_ = false;
};

bool IsHitBy(const Graphic& g, const LazyFrame& frame, Vector2 point) {
    return g.raycastTarget && g.isActiveAndEnabled() && UILayout::Contains(frame.get(), point);
}

// Walks the drawing order backwards, so the first graphic hit is the topmost.
Graphic* TopmostUnder(const Transform& t, const LazyFrame& frame, Vector2 point) {
    const auto& children = t.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (UILayout::HidesSubtree(**it)) continue;
        if (Graphic* hit = TopmostUnder(**it, LazyFrame(frame, **it), point)) return hit;
    }
    const auto& components = t.gameObject().components();
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        if (auto* g = ComponentTypes::As<Graphic>(it->get()); g && IsHitBy(*g, frame, point)) return g;
    return nullptr;
}

}  // namespace

bool GraphicRaycaster::HoldsTarget(const Transform& t) {
    for (const auto& c : t.gameObject().components())
        if (const auto* g = ComponentTypes::As<Graphic>(c.get()); g && g->raycastTarget) return true;
    for (const Transform* child : t.children())
        if (HoldsTarget(*child)) return true;
    return false;
}

Graphic* GraphicRaycaster::Raycast(Vector2 screenPixels) {
    static std::vector<Canvas*> canvases;  // reused, so hit tests allocate nothing once warm
    Canvas::GetRootCanvasesInDrawOrder(canvases);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Graphic* hit = Raycast(**it, screenPixels)) return hit;
    return nullptr;
}

Graphic* GraphicRaycaster::Raycast(const Canvas& rootCanvas, Vector2 screenPixels) {
    if (!rootCanvas.isActiveAndEnabled()) return nullptr;
    return TopmostUnder(rootCanvas.transform(), LazyFrame(UILayout::CanvasFrame(rootCanvas)), screenPixels);
}

}  // namespace yc
