#pragma once
// A value between minValue and maxValue, set by pressing or dragging along the
// slider's rectangle. The fill and handle rectangles, when set, show the value
// through their anchors along the slider's axis (the fill spans from the start to
// the value, the handle sits at it), so a renderer only draws them.
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace yc {

class RectTransform;

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;  // values are rounded to integers
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    // Called with the new value whenever it changes, by the player or by SetValue.
    UIEvent<float> onValueChanged;

    float value() const;
    // Clamps (and rounds, with wholeNumbers); calls onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    void OnEnable() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    // Steps of a tenth of the range (at least 1 with wholeNumbers) along the slider's axis.
    bool OnMove(MoveDirection step) override;
    void OnSubmit() override {}

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPixels);
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }

    float value_ = 0.0f;
};

}  // namespace yc
