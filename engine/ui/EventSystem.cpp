/*
 * Turns polled mouse state into hover, press, drag, release and click calls on widgets, one pass
 * per Process call. A pass fills one PointerEventData, finds the graphic under the pointer,
 * resolves it to a widget and updates the hover before handling press or release. The selection
 * and the hovered and pressed widgets outlive the pass as Refs, which read as null once their
 * object is destroyed. A list shared by all event systems decides which one current() returns.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/ChangeStamps.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutWatch.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace yc {
namespace {

// Enabled event systems in the order they were enabled; the first one works.
std::vector<Ref<EventSystem>>& Enabled() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

// The widget that handles presses on this object: its own or the nearest above it.
Selectable* WidgetAt(GameObject& go) {
    // Starts at the object itself, so a label inside a button resolves to the button. A disabled
    // widget is skipped and the climb goes on; one that is merely not interactable is still
    // returned.
    for (Transform* t = &go.transform(); t; t = t->parent())
        if (auto* s = t->gameObject().GetComponent<Selectable>(); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    for (const Ref<EventSystem>& ref : Enabled())
        if (EventSystem* e = ref.Get()) return e;
    return nullptr;
}

void EventSystem::Install() { UISystem::Install(); }

GameObject* EventSystem::currentSelectedGameObject() const { return selected_.Get(); }
GameObject* EventSystem::pointerEnterGameObject() const { return hovered_.Get(); }

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    // OnDeselect and OnSelect run inside this method, so a handler that selects something else
    // would re-enter it; the nested request is refused and logged.
    if (selecting_) {
        Debug::LogError("EventSystem: selecting '" + (selected ? selected->name() : std::string("nothing")) +
                        "' while a selection change is under way; keeping the selection being made");
        return;
    }
    GameObject* old = selected_.Get();
    if (old == selected) return;
    selecting_ = true;
    if (old)
        if (auto* s = old->GetComponent<Selectable>()) s->OnDeselect();
    // Changes between the two callbacks: during OnDeselect the old object still reads as selected,
    // during OnSelect the new one does.
    selected_ = selected;
    if (selected)
        if (auto* s = selected->GetComponent<Selectable>()) s->OnSelect();
    selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    return (pointerId == 0 || pointerId == -1) && static_cast<bool>(hovered_);
}

void EventSystem::Process() {
    // The pad and keys go first: their pointer is then handled like the mouse's below.
    FocusNavigator::Process(*this);
    const Vector3 mouse = Input::mousePosition();
    PointerEventData data;
    data.position = {mouse.x, mouse.y};
    data.delta = data.position - lastPosition_;
    data.pressPosition = pressPosition_;

    Graphic* hit = RaycastIfNeeded(data.position);
    hovered_ = hit ? &hit->gameObject() : nullptr;
    Selectable* over = hit ? WidgetAt(hit->gameObject()) : nullptr;
    UpdateHover(over, data);

    if (Input::GetMouseButtonDown(0)) {
        Press(over, data);
    } else if (Input::GetMouseButton(0) && data.delta != Vector2{0, 0}) {
        if (Selectable* p = pressed_.Get()) p->OnDrag(data);
    }
    // Runs after the press branch, so a press and release seen in the same frame still make a
    // click. The hovered widget is read again through its Ref because a handler above may have
    // destroyed it.
    if (Input::GetMouseButtonUp(0)) Release(hoveredWidget_.Get(), data);

    if (GameObject* selected = selected_.Get())
        if (auto* s = selected->GetComponent<Selectable>(); s && s->isActiveAndEnabled()) s->OnUpdateSelected();
    lastPosition_ = data.position;
}

Graphic* EventSystem::RaycastIfNeeded(Vector2 position) {
    // The pointer stood still and nothing under it moved, appeared or went away: the last hit stands.
    const Raycast seen{position, LayoutWatch::targetsLaidOutAt(), ChangeStamps::activation()};
    const bool pointerEvent = Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0);
    // A remembered miss counts too: lastRaycast_ tells whether there is a result to reuse, so a
    // null lastHit_ does not force a new raycast.
    if (!pointerEvent && lastRaycast_ && *lastRaycast_ == seen) return lastHit_.Get();
    Graphic* hit = GraphicRaycaster::Raycast(position);
    lastHit_ = hit;
    lastRaycast_ = seen;
    return hit;
}

void EventSystem::UpdateHover(Selectable* over, const PointerEventData& data) {
    Selectable* before = hoveredWidget_.Get();
    // Moving between graphics of one widget resolves to the same pointer, so it gets no exit and
    // enter pair.
    if (before == over) return;
    hoveredWidget_ = over;
    if (before) before->OnPointerExit(data);
    if (over) over->OnPointerEnter(data);
}

void EventSystem::Press(Selectable* over, PointerEventData& data) {
    pressPosition_ = data.position;
    // Process filled this with the previous press's position, so it is replaced before
    // OnPointerDown sees it.
    data.pressPosition = data.position;
    // A press anywhere but on the selected widget ends the selection first.
    if (!over || &over->gameObject() != selected_.Get()) SetSelectedGameObject(nullptr);
    pressed_ = over;
    // Sampled before OnPointerDown, so a handler that changes the widget's state does not alter
    // what the press began on.
    pressedWhileInteractable_ = over && over->IsInteractable();
    if (over) over->OnPointerDown(data);
}

void EventSystem::Release(Selectable* over, const PointerEventData& data) {
    Selectable* pressed = pressed_.Get();
    pressed_.Reset();
    if (!pressed) return;
    pressed->OnPointerUp(data);
    // Interactability is asked again after OnPointerUp, so a handler that turns it off there
    // prevents the click.
    if (pressed == over && pressedWhileInteractable_ && pressed->IsInteractable()) pressed->OnPointerClick(data);
}

// Ends the hover and any press without a click; the selection is left as it is.
void EventSystem::ClearPointerState() {
    if (Selectable* s = hoveredWidget_.Get()) s->OnPointerExit({});
    if (Selectable* s = pressed_.Get()) s->OnPointerUp({});
    hoveredWidget_.Reset();
    pressed_.Reset();
    hovered_.Reset();
}

void EventSystem::Awake() { Install(); }

void EventSystem::OnEnable() {
    if (EventSystem* working = current(); working && working != this)
        Debug::LogWarning("There are 2 event systems in the scene; '" + name() + "' waits while '" + working->name() +
                          "' handles input");
    auto& enabled = Enabled();
    if (std::find(enabled.begin(), enabled.end(), this) == enabled.end()) enabled.emplace_back(*this);
}

void EventSystem::OnDisable() {
    // Must come before the erase, after which current() would no longer return this system and its
    // hovered and pressed widgets would miss their exit and up calls.
    if (current() == this) ClearPointerState();
    std::erase(Enabled(), Ref<EventSystem>(this));
}

}  // namespace yc
