// Sliders follow the pointer along their rectangle and report changes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Slider.h"
#include "tests/engine/ui/UIFixture.h"

namespace yc {
namespace {

// Builds a slider 400 units wide with a fill and a handle, drives the pointer over it frame by
// frame, and compares the value, the driven anchors and the reported changes. The value follows x
// in a straight line, 1 + (x - 100) / 400 * 4, so x 300 gives 3 and anything past an end is held
// at 1 or 5. The listener appends to a shared list, which therefore shows what was reported and
// what stayed silent.
class SliderTest : public test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // 400 wide from x = 100: x 200 is a quarter, x 500 the end.
        BuildUI([&](Scene&, GameObject& canvas) {
            GameObject& go = MakeRect(canvas, "sensitivity", 100, 100, 400, 40);
            go.AddComponent<Image>();
            slider = &go.AddComponent<Slider>();
            slider->minValue = 1;
            slider->maxValue = 5;
            slider->SetValueWithoutNotify(2);
            fill = MakeRect(go, "fill", 0, 0, 0, 0).GetComponent<RectTransform>();
            slider->fillRect = fill;
            handle = MakeRect(go, "handle", 0, 0, 40, 52).GetComponent<RectTransform>();
            handle->SetAnchors({0, 0.5f}, {0, 0.5f});  // sized on its own across the slider
            slider->handleRect = handle;
            // The list is a member, so it is still there when the listener runs long after this
            // build function has returned.
            slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        });
    }
    Slider* slider = nullptr;
    RectTransform *fill = nullptr, *handle = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, PressingAndDraggingSetTheValueFromThePointer) {
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f) << "the fill shows the starting value";
    EXPECT_EQ(handle->anchorMin, (Vector2{0.25f, 0.5f})) << "only the slider's axis is driven";
    EXPECT_EQ(handle->anchorMax, (Vector2{0.25f, 0.5f}));
    Down({200, 120});
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    EXPECT_TRUE(changes.empty()) << "pressing where the value already is changes nothing";
    Move({300, 120});
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    Move({900, 400});  // far past the end, and off the slider: the drag keeps going
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    Move({-50, 120});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Up({-50, 120});
    Move({400, 120});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "no press, no drag";
    // The press at 2 and the move after release leave no entry, and the far moves are reported as
    // the clamped ends.
    EXPECT_EQ(changes, (std::vector<float>{3, 5, 1}));
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.0f);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.0f);
}

TEST_F(SliderTest, WholeNumbersRoundAndValuesAreClamped) {
    slider->wholeNumbers = true;
    // Rounds to 2, the value already held, so this press adds nothing to the list checked below.
    Down({230, 120});  // 2.3
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    Move({260, 120});  // 2.6
    Up({260, 120});
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);

    // The listener receives the clamped 5, not the 99 passed in.
    slider->SetValue(99);
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    slider->SetValueWithoutNotify(-4);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(changes, (std::vector<float>{3, 5})) << "SetValue notifies, SetValueWithoutNotify does not";
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointer) {
    slider->interactable = false;
    Down({400, 120});
    Move({450, 120});
    Up({450, 120});
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace yc
