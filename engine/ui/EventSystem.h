#pragma once
// Routes the primary pointer and the keyboard to the UI. Once a frame, right after
// input is read and before any game code runs, the current event system:
//  1. finds the topmost raycast-target graphic under the pointer (GraphicRaycaster)
//     and the widget (Selectable) on it or above it; while the pointer stands still and
//     nothing on the canvases moved, appeared or went away, the last hit stands;
//  2. on a press: clears the selection unless the press lands on the selected
//     widget (a press on no UI, or on a plain image, clears it), then presses the
//     widget, which selects itself when interactable;
//  3. while held: drags the pressed widget when the pointer moves;
//  4. on a release: releases it, and clicks it when the pointer is still over that
//     same widget and it was interactable at the press and still is;
//  5. gives the selected widget its per-frame turn (typing into an input field).
// So game code sees, in the same frame, whether a press went to the UI:
//   IsPointerOverGameObject() || currentSelectedGameObject()
//
// One event system works at a time: the first enabled; later ones wait (with a
// warning) and take over in turn when it goes.
#include <cstdint>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace yc {

class GameObject;
class Graphic;
class Selectable;

class EventSystem : public Behaviour {
public:
    // The event system at work, or null.
    static EventSystem* current();
    // Registers the UI's engine system with the world (idempotent). Canvases and
    // event systems do this themselves when they wake.
    static void Install();

    // The selected object, valid for this call only; null when none or destroyed.
    GameObject* currentSelectedGameObject() const;
    // Deselects the old object and selects this one (null clears the selection).
    void SetSelectedGameObject(GameObject* selected);
    bool alreadySelecting() const { return selecting_; }
    // True when, at this frame's input step, the pointer was over a raycast-target
    // graphic of an active canvas. Pointer 0 (or -1, the left mouse button) is the
    // primary pointer; other pointers are never over anything.
    bool IsPointerOverGameObject(int pointerId = 0) const;
    // The object of that graphic, or null.
    GameObject* pointerEnterGameObject() const;

    // Called by the UI system once a frame.
    void Process();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Raycast {
        Vector2 position;
        std::uint64_t layoutStamp, activationStamp;
        bool operator==(const Raycast&) const = default;
    };
    Graphic* RaycastIfNeeded(Vector2 position);
    void UpdateHover(Selectable* over, const PointerEventData& data);
    void Press(Selectable* over, PointerEventData& data);
    void Release(Selectable* over, const PointerEventData& data);
    void ClearPointerState();

    Ref<GameObject> selected_;
    Ref<GameObject> hovered_;
    Ref<Selectable> hoveredWidget_;
    Ref<Selectable> pressed_;
    bool pressedWhileInteractable_ = false;
    bool selecting_ = false;
    Vector2 pressPosition_{0, 0};
    Vector2 lastPosition_{0, 0};
    std::optional<Raycast> lastRaycast_;  // what the last hit was found under
    Ref<Graphic> lastHit_;
};

}  // namespace yc
