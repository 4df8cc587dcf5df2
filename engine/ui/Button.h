#pragma once
// A button: pressed and released on it while interactable, it calls onClick.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace yc {

class Button : public Selectable {
public:
    UIEvent<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace yc
