#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/ChangeStamps.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UILayout.h"

namespace yc {
namespace {

// The objects shown below the active root canvases, each with its parent's place, and their graphics
// in the order a hit test tries them. The transforms are read only while the stamps it was made at
// stand: an object destroyed or moved to another parent grows one of them.
struct TargetList {
    struct Node {
        const Transform* transform;
        int parent;  // -1 for a root canvas
    };
    struct Entry {
        Ref<Graphic> graphic;
        int node;
    };
    std::vector<Node> nodes;
    std::vector<Entry> entries;
    std::vector<Canvas*> canvases;           // in drawing order
    std::vector<std::size_t> canvasEntries;  // where each canvas's entries begin, the next's end
    std::vector<int> roots;                  // each canvas's own node
    std::uint64_t activation = 0, structure = 0;
    bool made = false;

    // The rectangles of one hit test, worked out only for nodes it reaches: most of a HUD is text
    // and pictures that take no pointer.
    std::vector<UILayout::Frame> frames;
    std::vector<std::uint32_t> frameOf;  // the hit test a node's frame was worked out for
    std::uint32_t test = 0;
};

TargetList& List() {
    static TargetList list;
    return list;
}

// Walks the drawing order backwards, so the graphics come topmost first. A transform on the list
// reports a change of parent from now on, even before its first layout.
void AddNode(TargetList& list, Transform& t, int parent) {
    UILayout::Watch(t);
    const int node = static_cast<int>(list.nodes.size());
    list.nodes.push_back({&t, parent});
    const auto& children = t.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (!UILayout::HidesSubtree(**it)) AddNode(list, **it, node);
    const auto& components = t.gameObject().components();
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        if (auto* g = ComponentTypes::As<Graphic>(it->get())) list.entries.push_back({Ref<Graphic>(*g), node});
}

bool StillMade(const TargetList& list, const std::vector<Canvas*>& canvases) {
    if (!list.made || list.activation != ChangeStamps::activation() ||
        list.structure != ChangeStamps::layoutStructure())
        return false;
    return list.canvases == canvases;  // a canvas switched, or sorted anew
}

void Make(TargetList& list, const std::vector<Canvas*>& canvases) {
    list.nodes.clear();
    list.entries.clear();
    list.canvases.clear();
    list.canvasEntries.clear();
    list.roots.clear();
    for (Canvas* c : canvases) {
        list.canvases.push_back(c);
        list.canvasEntries.push_back(list.entries.size());
        list.roots.push_back(static_cast<int>(list.nodes.size()));
        AddNode(list, c->transform(), -1);
    }
    list.canvasEntries.push_back(list.entries.size());
    list.frames.resize(list.nodes.size());
    list.frameOf.assign(list.nodes.size(), 0);
    list.test = 0;
    list.activation = ChangeStamps::activation();
    list.structure = ChangeStamps::layoutStructure();
    list.made = true;
}

const UILayout::Frame& FrameOf(TargetList& list, int node) {
    const auto at = static_cast<std::size_t>(node);
    if (list.frameOf[at] != list.test) {
        const TargetList::Node& n = list.nodes[at];
        list.frames[at] = UILayout::ChildFrame(FrameOf(list, n.parent), *n.transform);
        list.frameOf[at] = list.test;
    }
    return list.frames[at];
}

Graphic* HitOn(TargetList& list, std::size_t canvas, Vector2 point) {
    const std::size_t begin = list.canvasEntries[canvas], end = list.canvasEntries[canvas + 1];
    for (std::size_t i = begin; i < end; ++i) {
        Graphic* g = list.entries[i].graphic.Get();
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (UILayout::Contains(FrameOf(list, list.entries[i].node), point)) return g;
    }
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
    TargetList& list = List();
    if (!StillMade(list, canvases)) Make(list, canvases);
    if (++list.test == 0) {  // the count came round: forget every frame
        std::fill(list.frameOf.begin(), list.frameOf.end(), 0);
        list.test = 1;
    }
    for (std::size_t i = canvases.size(); i-- > 0;) {
        // The canvas's frame, which those below it start from.
        const auto root = static_cast<std::size_t>(list.roots[i]);
        list.frames[root] = UILayout::CanvasFrame(*canvases[i]);
        list.frameOf[root] = list.test;
        if (Graphic* hit = HitOn(list, i, screenPixels)) return hit;
    }
    return nullptr;
}

}  // namespace yc
