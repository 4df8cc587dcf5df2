#pragma once
// The base of every widget the player presses: buttons, sliders, toggles,
// drop-downs, input fields. The event system finds the selectable on the object
// under the pointer or the nearest one above it, and calls the On... methods below.
// A widget that is not interactable still catches presses but does nothing.
//
// Renderers read currentSelectionState() and tint targetGraphic with StateColor().
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace yc {

class Graphic;

// A step of the keyboard's arrows, the d-pad or the left stick.
enum class MoveDirection { Up, Down, Left, Right };

class Selectable : public Behaviour {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    // Tints of targetGraphic per state, multiplied with its own colour (above 1 lightens it). A selected
    // widget under the pointer shows its highlighted tint.
    struct ColorBlock {
        Color normalColor = Color::White();
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
        Color pressedColor{0.62f, 0.62f, 0.62f, 1.0f};
        Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable = true;  // the "pressable" flag
    // False keeps the keys' and the pad's focus off it (a drop-down's click-away cover, say).
    bool navigable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    // A press shows at least this long, in real seconds, so even a tap released in the next frame is
    // seen to land (and on a paused game, whose game time stands still).
    float pressAnswerSeconds = 0.15f;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    SelectionState currentSelectionState() const;
    Color StateColor() const;
    // Makes this the event system's selected object.
    void Select();
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    // Called by the event system.
    virtual void OnPointerEnter(const PointerEventData&) { pointerInside_ = true; }
    virtual void OnPointerExit(const PointerEventData&) { pointerInside_ = false; }
    // Selects this widget when it is interactable.
    virtual void OnPointerDown(const PointerEventData& data);
    virtual void OnPointerUp(const PointerEventData&) { pointerDown_ = false; }
    // Pressed and released on this widget, interactable both times.
    virtual void OnPointerClick(const PointerEventData&) {}
    // The pointer moved while the press that began on this widget is held.
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    // Every frame while this widget is selected, after the pointer was handled.
    virtual void OnUpdateSelected() {}
    // Return, Space or the pad's A on the focused widget: by default a click, shown as a press.
    virtual void OnSubmit();
    // An arrow or d-pad step while focused; true when the widget used it (a slider's left and right),
    // false lets the focus move on.
    virtual bool OnMove(MoveDirection) { return false; }

    void OnDisable() override;

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    double pressedAt_ = -1e9;  // real time of the last press
};

}  // namespace yc
