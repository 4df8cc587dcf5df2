/*
 * Turns pointer positions and arrow steps into a value between two limits, and shows it by moving
 * the anchors of a fill and a handle. Pointer input becomes a fraction of the slider's rectangle,
 * arrow steps a tenth of the range; both end in Set, which clamps, stores, redraws and then
 * notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace yc {

// Clamped on reading too, so limits changed since the value was stored still apply.
float Slider::value() const { return ClampValue(value_); }

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    // Equal limits would divide by zero below.
    if (minValue == maxValue) return 0.0f;
    return Mathf::Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float fraction) { SetValue(Mathf::Lerp(minValue, maxValue, Mathf::Clamp01(fraction))); }

float Slider::ClampValue(float v) const {
    // Limits given in descending order work as well: from 10 to 0, a value of 7.5 has the fraction
    // 0.25.
    float clamped = Mathf::Clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) clamped = std::round(clamped);
    return clamped;
}

void Slider::Set(float v, bool notify) {
    const float next = ClampValue(v);
    const bool changed = next != value();
    value_ = next;
    // Runs even when the value is unchanged, and before the callback, so listeners find the
    // visuals up to date.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(next);
}

void Slider::UpdateVisuals() {
    // Only the anchors along the slider's axis are driven; across it the scene's layout stays.
    const int i = axis();
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        // Reversed at 0.25, the fill spans 0.75 to 1 and the handle sits at 0.75.
        fill->anchorMin[i] = reversed() ? 1.0f - t : 0.0f;
        fill->anchorMax[i] = reversed() ? 1.0f : t;
    }
    if (RectTransform* handle = handleRect.Get())
        handle->anchorMin[i] = handle->anchorMax[i] = reversed() ? 1.0f - t : t;
}

void Slider::SetFromPointer(Vector2 screenPixels) {
    Vector2 local;
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || !rt->ScreenPointToLocalPoint(screenPixels, local)) return;
    const Rect r = rt->rect();
    const int i = axis();
    const float extent = r.size()[i];
    if (extent <= 0.0f) return;
    // Both are relative to the pivot: 200 wide with a centred pivot starts at -100, so a local 50
    // gives 150 / 200 = 0.75.
    const float t = Mathf::Clamp01((local[i] - r.position()[i]) / extent);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

bool Slider::OnMove(MoveDirection step) {
    const bool horizontal = axis() == 0;
    int sign = 0;
    if (horizontal && (step == MoveDirection::Left || step == MoveDirection::Right))
        sign = step == MoveDirection::Right ? 1 : -1;
    if (!horizontal && (step == MoveDirection::Up || step == MoveDirection::Down))
        sign = step == MoveDirection::Up ? 1 : -1;
    if (sign == 0) return false;
    // The step counts as used, so focus stays here although the value does not move.
    if (!IsInteractable()) return true;
    if (reversed()) sign = -sign;
    float tenth = (maxValue - minValue) / 10.0f;
    // A range of 0 to 3 gives 0.3, which rounds to 0; the minimum of 1 keeps the arrows working.
    if (wholeNumbers) tenth = std::max(1.0f, std::round(tenth));
    SetValue(value() + static_cast<float>(sign) * tenth);
    return true;
}

}  // namespace yc
