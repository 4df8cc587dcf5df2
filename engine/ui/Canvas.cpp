/*
 * Keeps the list of enabled canvases and answers what to draw, in which order and at what scale.
 * OnEnable and OnDisable maintain the list, GetRootCanvasesInDrawOrder filters and sorts it, and
 * CollectGraphics then walks the tree below one canvas. Nested canvases are left out of the root
 * list, because their graphics are reached through the walk from their root.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"

namespace yc {
namespace {

// Enabled canvases, in the order they were enabled.
std::vector<Ref<Canvas>>& Enabled() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

// Depth first, an object's own graphics before its children's, which gives the back-to-front
// order. A hidden child is skipped with all that lies below it.
void Collect(const Transform& t, std::vector<Graphic*>& out) {
    for (const auto& c : t.gameObject().components())
        if (auto* g = ComponentTypes::As<Graphic>(c.get()); g && g->isActiveAndEnabled()) out.push_back(g);
    for (const Transform* child : t.children())
        if (!UILayout::HidesSubtree(*child)) Collect(*child, out);
}

}  // namespace

float Canvas::ScaleFor(Vector2 screen, Vector2 reference) {
    // Sizes of zero or less give 1, so the result stays positive and callers can divide by it.
    // Otherwise 1280x1024 against 1280x720 gives min(1, 1.42) = 1.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::scaleFactor() const {
    return ScaleFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, referenceResolution);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    // The walk goes on to the top of the tree, so the outermost canvas wins; without a canvas
    // above, it is this one.
    Canvas* root = this;
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

RectTransform& Canvas::rectTransform() const {
    if (auto* rt = GetComponent<RectTransform>()) return *rt;
    return gameObject().AddComponent<RectTransform>();
}

void Canvas::GetRootCanvasesInDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    auto& enabled = Enabled();
    // Canvases that no longer exist are dropped first, since the loop below dereferences each
    // entry unchecked.
    std::erase_if(enabled, [](const Ref<Canvas>& c) { return !c; });
    for (const Ref<Canvas>& ref : enabled)
        if (Canvas* c = ref.Get(); c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Insertion sort: stable like std::stable_sort, but without its temporary buffer, as
    // this runs every frame; there are only a handful of canvases.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j)
            std::swap(out[j - 1], out[j]);
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    if (!gameObject().activeInHierarchy()) return;
    Collect(transform(), out);
}

void Canvas::Awake() {
    rectTransform();
    UISystem::Install();
}

void Canvas::OnEnable() {
    auto& enabled = Enabled();
    // The search keeps a canvas from being listed, and so drawn, twice. New entries go to the end,
    // so re-enabling a canvas puts it on top of others with the same sortingOrder.
    if (std::find(enabled.begin(), enabled.end(), this) == enabled.end()) enabled.emplace_back(*this);
}

void Canvas::OnDisable() { std::erase(Enabled(), Ref<Canvas>(this)); }

}  // namespace yc
