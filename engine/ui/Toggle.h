#pragma once
// An on/off switch: a click flips it. Its graphic (the check mark) is enabled exactly
// while it is on.
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace yc {

class Graphic;

class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Calls onValueChanged when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnEnable() override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    void ShowState();
    bool isOn_ = false;
};

}  // namespace yc
