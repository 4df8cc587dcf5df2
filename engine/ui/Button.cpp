/*
 * Passes a click on to onClick's listeners, but only while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace yc {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace yc
