#pragma once
// A button: pressed and released on it while interactable, it calls onClick.
#include <optional>

#include "engine/input/Gamepad.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace yc {

class Button : public Selectable {
public:
    UIEvent<> onClick;
    // Closes its panel or goes back: B and Escape press it while it is on screen.
    bool isBackButton = false;
    // A pad button that presses it while it is on screen (Start for pause, say).
    std::optional<GamepadButton> padShortcut;

    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace yc
