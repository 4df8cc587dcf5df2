/*
 * Turns anchors, pivots, offsets and scale factors into rectangles, along two paths that share the
 * same placement arithmetic and so agree. One path builds Frames, whose matrices are multiplied
 * down the tree and convert between local points and screen pixels for hit tests and bounds. The
 * other carries only size, pivot and position, and writes the resulting position into each
 * Transform. Both start at the canvas nearest the root, and both recompute from layout fields
 * instead of reading back positions written earlier. No rectangle is cached between calls.
 */
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace yc {
namespace {

struct Params {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

// An object without a RectTransform covers its parent.
constexpr Params kFillParent{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

// Without a RectTransform the defaults give anchors 0 to 1 and no size delta, so the child gets
// its parent's size, with its own pivot at the centre.
Params ParamsOf(const Transform& t) {
    if (const auto* rt = t.gameObject().GetComponent<RectTransform>())
        return {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta};
    return kFillParent;
}

// Translate to the pivot, turn about z, scale: the object's own scale and turn act around its pivot.
glm::mat3 LocalMatrix(Vector2 position, const Transform& t) {
    const Vector3 scale = t.localScale();
    const Quaternion& q = t.localRotation();
    float c = 1, s = 0;
    // An unturned object, whose x, y and z parts are all zero, keeps c = 1 and s = 0 and skips the
    // trigonometry.
    if (q.x != 0 || q.y != 0 || q.z != 0) {
        // The turn about z is the angle the local x axis makes in the screen plane.
        const Vector3 xAxis = q * kRight;
        const float angle = std::atan2(xAxis.y, xAxis.x);
        c = std::cos(angle);
        s = std::sin(angle);
    }
    // glm matrices are column-major: m[0] and m[1] are the images of the local x and y axes, and
    // m[2] is the translation. With scale (2, 1) and a quarter turn, m[0] is about (0, 2) and m[1]
    // about (-1, 0).
    glm::mat3 m(1.0f);
    m[0] = {c * scale.x, s * scale.x, 0};
    m[1] = {-s * scale.y, c * scale.y, 0};
    m[2] = {position.x, position.y, 1};
    return m;
}

// Where a rectangle sits in its parent and how big it is: all that driving the transforms needs. The
// screen mapping of a full Frame (turns and scales multiplied down the tree) is left out.
struct Placement {
    Vector2 size, pivot, localPosition;
};

Placement CanvasPlacement(const Canvas& canvas) {
    const UILayout::Frame f = UILayout::CanvasFrame(canvas);
    return {f.size, f.pivot, f.localPosition};
}

// Positions are measured from the parent's pivot. For a 200 x 100 parent with a centred pivot,
// parentMin is (-100, -50). A child with both anchors and its pivot at (1, 1), anchored position
// (-10, -10) and size delta (30, 20) has its reference at (100, 50), so it lands at (90, 40),
// sized 30 x 20. With anchors 0 to 1 instead, a size delta of (-20, -20) makes it 180 x 80.
Placement ChildPlacement(const Placement& parent, const Transform& child) {
    const Params p = ParamsOf(child);
    const Vector2 parentMin = -parent.pivot * parent.size;
    const Vector2 reference = parentMin + parent.size * glm::mix(p.anchorMin, p.anchorMax, p.pivot);
    return {(p.anchorMax - p.anchorMin) * parent.size + p.sizeDelta, p.pivot, reference + p.anchoredPosition};
}

void Place(Transform& t, const Placement& placement) {
    UILayout::Watch(t);
    const Vector3 old = t.localPosition();
    // Layout decides only x and y; the z already set on the object is kept.
    t.SetLocalPosition({placement.localPosition.x, placement.localPosition.y, old.z});
}

void SyncChildren(const Placement& parent, Transform& t) {
    for (Transform* child : t.children()) {
        const Placement placement = ChildPlacement(parent, *child);
        Place(*child, placement);
        SyncChildren(placement, *child);
    }
}

}  // namespace

UILayout::Frame UILayout::CanvasFrame(const Canvas& canvas) {
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const float scale = canvas.scaleFactor();
    const auto* rt = canvas.gameObject().GetComponent<RectTransform>();
    Frame f;
    f.pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    f.size = screen / scale;
    // Unlike a child's, this position is in screen pixels. On a 1920 x 1080 screen with scale 2
    // and a centred pivot, the size is 960 x 540 and the pivot sits at (960, 540); the local
    // corner (-480, -270) then maps to pixel (0, 0).
    f.localPosition = f.pivot * screen;
    f.toScreen = glm::mat3(1.0f);
    f.toScreen[0] = {scale, 0, 0};
    f.toScreen[1] = {0, scale, 0};
    f.toScreen[2] = {f.localPosition.x, f.localPosition.y, 1};
    f.canvas = const_cast<Canvas*>(&canvas);
    return f;
}

UILayout::Frame UILayout::ChildFrame(const Frame& parent, const Transform& child) {
    const Placement placement = ChildPlacement({parent.size, parent.pivot, parent.localPosition}, child);
    Frame f;
    f.size = placement.size;
    f.pivot = placement.pivot;
    f.localPosition = placement.localPosition;
    // The order matters: a point goes through the child's matrix into the parent's space first,
    // then through the parent's map, so every turn and scale above also acts on the child.
    f.toScreen = parent.toScreen * LocalMatrix(f.localPosition, child);
    f.canvas = parent.canvas;
    return f;
}

UILayout::Frame UILayout::Resolve(const Transform& transform) {
    const Transform* chain[kMaxDepth];
    int depth = 0;
    int canvasAt = -1;
    for (const Transform* at = &transform; at; at = at->parent()) {
        YC_ASSERT(depth < kMaxDepth, "UI hierarchy deeper than UILayout::kMaxDepth");
        // Overwritten on the way up, so the canvas nearest the root wins and nested canvases are
        // laid out as ordinary children.
        if (at->gameObject().GetComponent<Canvas>()) canvasAt = depth;
        chain[depth++] = at;
    }
    Frame f;
    int next;
    if (canvasAt >= 0) {
        f = CanvasFrame(*chain[canvasAt]->gameObject().GetComponent<Canvas>());
        // When the object itself carries that canvas, next becomes -1 and the loop below leaves
        // the canvas frame as it is.
        next = canvasAt - 1;
    } else {
        // Outside any canvas the root object is its own reference: its rectangle sits
        // at its anchored position, in units that are then also pixels.
        const Transform& top = *chain[depth - 1];
        // With no parent rectangle to stretch in, the anchors are ignored and the size delta is
        // the whole size; a root without a RectTransform gets size zero.
        const Params p = ParamsOf(top);
        f.size = p.sizeDelta;
        f.pivot = p.pivot;
        f.localPosition = p.anchoredPosition;
        f.toScreen = LocalMatrix(p.anchoredPosition, top);
        next = depth - 2;
    }
    for (int i = next; i >= 0; --i) f = ChildFrame(f, *chain[i]);
    return f;
}

Vector2 UILayout::ToScreen(const Frame& frame, Vector2 local) {
    const Vector3 p = frame.toScreen * Vector3(local, 1.0f);
    return {p.x, p.y};
}

bool UILayout::ToLocal(const Frame& frame, Vector2 screen, Vector2& local) {
    // A scale of zero on either axis leaves no inverse. The absolute value lets mirrored
    // rectangles through, whose determinant is negative. On failure local is left untouched.
    if (std::abs(glm::determinant(frame.toScreen)) < 1e-12f) return false;
    const Vector3 p = glm::inverse(frame.toScreen) * Vector3(screen, 1.0f);
    local = {p.x, p.y};
    return true;
}

bool UILayout::Contains(const Frame& frame, Vector2 screen) {
    Vector2 local;
    return ToLocal(frame, screen, local) && frame.rect().Contains(local);
}

void UILayout::Corners(const Frame& frame, Vector2 out[4]) {
    const Rect r = frame.rect();
    out[0] = ToScreen(frame, {r.xMin(), r.yMin()});
    out[1] = ToScreen(frame, {r.xMin(), r.yMax()});
    out[2] = ToScreen(frame, {r.xMax(), r.yMax()});
    out[3] = ToScreen(frame, {r.xMax(), r.yMin()});
}

Rect UILayout::ScreenBounds(const Frame& frame) {
    Vector2 c[4];
    Corners(frame, c);
    // A turn or a negative scale can make any corner the lowest or leftmost, so all four are
    // compared. The result is the upright box around the rectangle, larger than it when it is
    // tilted.
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void UILayout::SyncTransforms(Canvas& canvas) {
    const Placement root = CanvasPlacement(canvas);
    Transform& t = canvas.transform();
    Watch(t);
    // Screen position and scale are written only to a canvas at the top of the hierarchy, since
    // local values under a parent would be relative to that parent. The children are placed in
    // either case.
    if (!t.parent()) {
        const float scale = canvas.scaleFactor();
        t.SetLocalPosition({root.localPosition.x, root.localPosition.y, t.localPosition().z});
        t.SetLocalScale({scale, scale, scale});
    }
    SyncChildren(root, t);
}

namespace {

// Lays out one transform (and, with `below`, its descendants) exactly as SyncTransforms would: the
// root canvas highest above it drives it, when that canvas is being laid out.
void SyncOne(Transform& transform, const std::vector<Canvas*>& canvases, bool below) {
    Transform* chain[UILayout::kMaxDepth];
    int depth = 0;
    Canvas* top = nullptr;
    int topAt = -1;
    for (Transform* at = &transform; at; at = at->parent()) {
        YC_ASSERT(depth < UILayout::kMaxDepth, "UI hierarchy deeper than UILayout::kMaxDepth");
        if (Canvas* c = at->gameObject().GetComponent<Canvas>()) {
            top = c;
            topAt = depth;
        }
        chain[depth++] = at;
    }
    if (!top || std::find(canvases.begin(), canvases.end(), top) == canvases.end()) return;
    // The object is the driving canvas itself, so the whole canvas is laid out, even when below is
    // false.
    if (topAt == 0) {
        UILayout::SyncTransforms(*top);
        return;
    }
    // Ancestors' placements are derived again from their fields, so a Transform that game code
    // moved higher up does not shift this one. Siblings are not visited.
    Placement placement = CanvasPlacement(*top);
    for (int i = topAt - 1; i >= 0; --i) placement = ChildPlacement(placement, *chain[i]);
    Place(transform, placement);
    if (below) SyncChildren(placement, transform);
}

}  // namespace

void UILayout::SyncPose(Transform& transform, const std::vector<Canvas*>& canvases) {
    SyncOne(transform, canvases, false);
}

void UILayout::SyncSubtree(Transform& transform, const std::vector<Canvas*>& canvases) {
    SyncOne(transform, canvases, true);
}

// Placing an object also marks it, so a newly added child is watched from its first layout on.
void UILayout::Watch(Transform& transform) { transform.layoutWatched_ = true; }

// Judges this object alone, not its ancestors, so a walk down the tree has to ask at each level.
// An object without a canvas hides its subtree only by being inactive.
bool UILayout::HidesSubtree(const Transform& transform) {
    const GameObject& go = transform.gameObject();
    if (!go.activeSelf()) return true;
    const Canvas* nested = go.GetComponent<Canvas>();
    return nested && !nested->enabled();
}

}  // namespace yc
