/*
 * Works out which look a widget shows and answers presses from the pointer and from submit. Both
 * kinds of press record pressedAt_, which currentSelectionState reads together with the pointer
 * flags and the event system's selection; StateColor then maps the result to a tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"

namespace yc {

// The order of the tests is the priority: Disabled hides a press, and a press hides selection and
// hover.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // With 0.15 s, a tap pressed at 10.00 and released at 10.02 shows as Pressed until 10.15.
    if (pointerDown_ || Time::unscaledTime() - pressedAt_ < pressAnswerSeconds) return SelectionState::Pressed;
    const EventSystem* events = EventSystem::current();
    if (events && events->currentSelectedGameObject() == &gameObject()) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::StateColor() const {
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            return colors.normalColor;
        case SelectionState::Highlighted:
            return colors.highlightedColor;
        case SelectionState::Pressed:
            return colors.pressedColor;
        case SelectionState::Selected:
            // A widget chosen by a click stays selected after the pointer leaves; the hover look goes with
            // the pointer.
            return pointerInside_ ? colors.highlightedColor : colors.selectedColor;
        case SelectionState::Disabled:
            return colors.disabledColor;
    }
    return colors.normalColor;
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) {
        Select();
        pressedAt_ = Time::unscaledTime();
    }
    pointerDown_ = true;
}

void Selectable::OnSubmit() {
    if (!IsInteractable()) return;
    pressedAt_ = Time::unscaledTime();
    // The event data is all defaults, so a click handler gets no real pointer position from a
    // submit.
    OnPointerClick({});
}

void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
    // Far enough back that a widget enabled again does not open in its pressed look.
    pressedAt_ = -1e9;
}

}  // namespace yc
