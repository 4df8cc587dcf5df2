// The keys and the pad move a focus over what is on screen, press it, go back, and steer a pointer of
// their own in play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UIFixture.h"

namespace yc {
namespace {

class FocusNavigatorTest : public test::UIFixture {
protected:
    // Two rows of buttons, a slider under them, and a dialog (hidden) that covers them all:
    //   [a] [b] [c]        y 500
    //   [d]     [off]      y 400  (off is not interactable)
    //   [slider]           y 300
    void SetUp() override {
        UIFixture::SetUp();
        BuildUI([&](Scene& scene, GameObject& canvas) {
            const auto button = [&](GameObject& parent, const char* name, float x, float y) -> Button& {
                GameObject& go = MakeRect(parent, name, x, y, 100, 50);
                go.AddComponent<Image>();
                Button& b = go.AddComponent<Button>();
                b.onClick.AddListener([this, name] { clicks.emplace_back(name); });
                return b;
            };
            // Made out of screen order, so the order found is the screen's and not the scene's.
            button(canvas, "d", 100, 400);
            button(canvas, "c", 500, 500);
            button(canvas, "a", 100, 500);
            button(canvas, "b", 300, 500);
            button(canvas, "off", 500, 400).interactable = false;
            GameObject& s = MakeRect(canvas, "slider", 100, 300, 400, 30);
            s.AddComponent<Image>();
            slider = &s.AddComponent<Slider>();
            slider->minValue = 0;
            slider->maxValue = 1;
            slider->SetValueWithoutNotify(0.5f);

            dialog = &MakeImage(canvas, "dialog", 0, 0, 1280, 720).gameObject();
            button(*dialog, "ok", 600, 100).isBackButton = true;
            button(*dialog, "other", 800, 100);
            dialog->SetActive(false);
            (void)scene;
        });
        StepFrames(1);
    }

    std::string Focused() {
        GameObject* go = events().currentSelectedGameObject();
        return go ? go->name() : "";
    }
    void Pad(GamepadButton b) {
        StepFrame([b] { Gamepad::Feed({.kind = GamepadEvent::Kind::ButtonDown, .button = b}); });
        StepFrame([b] { Gamepad::Feed({.kind = GamepadEvent::Kind::ButtonUp, .button = b}); });
    }
    void Axis(GamepadAxis a, float v) {
        StepFrame([a, v] { Gamepad::Feed({.kind = GamepadEvent::Kind::Axis, .axis = a, .value = v}); });
    }
    void ShiftTab() {
        StepFrame([] {
            Input::FeedKey("left shift", true);
            Input::FeedKey("tab", true);
        });
        StepFrame([] {
            Input::FeedKey("tab", false);
            Input::FeedKey("left shift", false);
        });
    }

    Slider* slider = nullptr;
    GameObject* dialog = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(FocusNavigatorTest, TabGoesInScreenOrderAndTheArrowsToTheNearestThatWay) {
    std::vector<std::string> tabbed;
    for (int i = 0; i < 6; ++i) {
        Key("tab");
        tabbed.push_back(Focused());
    }
    EXPECT_EQ(tabbed, (std::vector<std::string>{"a", "b", "c", "d", "slider", "a"}))
        << "rows top to bottom, left to right, skipping what cannot be pressed, wrapping";
    ShiftTab();
    EXPECT_EQ(Focused(), "slider");

    struct Step {
        const char* key;
        GamepadButton pad;
        const char* from;
        const char* to;
    } steps[] = {
        {"up", GamepadButton::DpadUp, "slider", "d"},     {"up", GamepadButton::DpadUp, "d", "a"},
        {"right", GamepadButton::DpadRight, "a", "b"},    {"right", GamepadButton::DpadRight, "b", "c"},
        {"right", GamepadButton::DpadRight, "c", "c"},     // nothing further: the focus stays
        {"down", GamepadButton::DpadDown, "c", "slider"},  // "off" below c cannot be pressed
        {"left", GamepadButton::DpadLeft, "b", "a"},
    };
    for (bool pad : {false, true}) {
        for (const Step& s : steps) {
            SCOPED_TRACE(std::string(pad ? "pad " : "key ") + s.key + " from " + s.from);
            events().SetSelectedGameObject(&canvasObject->transform().Find(s.from)->gameObject());
            pad ? Pad(s.pad) : Key(s.key);
            EXPECT_EQ(Focused(), s.to);
        }
    }
}

TEST_F(FocusNavigatorTest, ReturnSpaceAndAPressTheFocusAndASliderStepsSideways) {
    Key("tab");
    Key("return");
    Key("right");
    Key("space");
    Pad(GamepadButton::A);
    EXPECT_EQ(clicks, (std::vector<std::string>{"a", "b", "b"}));

    events().SetSelectedGameObject(&slider->gameObject());
    Key("right");
    EXPECT_FLOAT_EQ(slider->value(), 0.6f) << "a tenth of the range";
    Pad(GamepadButton::DpadLeft);
    Pad(GamepadButton::DpadLeft);
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
    Pad(GamepadButton::A);
    EXPECT_FLOAT_EQ(slider->value(), 0.4f) << "pressing a slider leaves its value";
    EXPECT_EQ(Focused(), "slider") << "left and right stayed on the slider";

    // Held for 0.62 s: one step at once, none until 0.4 s, then one every 0.1 s.
    StepFrame([] { Input::FeedKey("right", true); });
    StepFrames(22);
    EXPECT_NEAR(slider->value(), 0.5f, 1e-5f) << "no repeat before the pause is over";
    StepFrames(15);
    StepFrame([] { Input::FeedKey("right", false); });
    EXPECT_NEAR(slider->value(), 0.8f, 1e-5f) << "repeats at 0.4, 0.5 and 0.6 s";
}

TEST_F(FocusNavigatorTest, APanelTakesTheFocusAndGivesItBackAndBackClosesIt) {
    Key("tab");
    Key("right");  // on b
    dialog->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(Focused(), "ok") << "the buttons under the panel are covered";
    Key("right");
    EXPECT_EQ(Focused(), "other");

    // Escape presses the panel's back button, and the game does not see that Escape.
    bool gameSawEscape = false;
    StepFrame([] { Input::FeedKey("escape", true); });
    gameSawEscape = Input::GetKeyDown("escape");
    StepFrame([] { Input::FeedKey("escape", false); });
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
    EXPECT_FALSE(gameSawEscape);

    dialog->SetActive(false);
    StepFrames(1);
    EXPECT_EQ(Focused(), "b") << "back where the panel was opened from";

    // With no back button on screen, B is the game's Escape while it is held.
    StepFrame([] { Gamepad::Feed({.kind = GamepadEvent::Kind::ButtonDown, .button = GamepadButton::B}); });
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    StepFrame([] { Gamepad::Feed({.kind = GamepadEvent::Kind::ButtonUp, .button = GamepadButton::B}); });
    EXPECT_TRUE(Input::GetKeyUp("escape"));
}

TEST_F(FocusNavigatorTest, TheRimShowsWhileKeysOrPadAreUsedAndAMouseMoveHidesIt) {
    EXPECT_FALSE(FocusNavigator::rimScreenRect());
    Key("tab");
    const auto rim = FocusNavigator::rimScreenRect();
    ASSERT_TRUE(rim);
    EXPECT_EQ(rim->x, 100);
    EXPECT_EQ(rim->y, 500);
    Move({700, 700});
    EXPECT_TRUE(FocusNavigator::rimScreenRect()) << "the pointer's first report is where it is, not a move";
    Move({710, 700});
    EXPECT_FALSE(FocusNavigator::rimScreenRect()) << "the mouse took over";
    EXPECT_EQ(Focused(), "a") << "the focus itself stays";
    Axis(GamepadAxis::LeftX, 0.9f);
    EXPECT_TRUE(FocusNavigator::rimScreenRect());
    EXPECT_EQ(Focused(), "b") << "the stick is a step once past half way";
    Axis(GamepadAxis::LeftX, 0.95f);
    EXPECT_EQ(Focused(), "b") << "held, it is not another step";
}

TEST_F(FocusNavigatorTest, ThePadsPointerPressesAtTheCentreDragsWithTheStickAndReleases) {
    // Nothing focused and nothing at the centre of the screen: A is the game's press.
    const Vector2 centre{static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2};
    StepFrame([] { Gamepad::Feed({.kind = GamepadEvent::Kind::ButtonDown, .button = GamepadButton::A}); });
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{centre.x, centre.y, 0}));
    EXPECT_TRUE(clicks.empty());

    Axis(GamepadAxis::RightX, -1.0f);  // full left for 10 frames of 1/60 s
    StepFrames(9);
    Axis(GamepadAxis::RightX, 0.0f);
    const float moved = FocusNavigator::kPointerSpeed * 10.0f / 60.0f * static_cast<float>(Screen::width());
    EXPECT_NEAR(Input::mousePosition().x, centre.x - moved, 0.01f);
    EXPECT_TRUE(Input::GetMouseButton(0));

    StepFrame([] { Gamepad::Feed({.kind = GamepadEvent::Kind::ButtonUp, .button = GamepadButton::A}); });
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(FocusNavigator::pointerHeld());

    // The trigger presses too, even with a focus; held Space with arrows steers the same pointer.
    Key("tab");
    StepFrame([] { Gamepad::Feed({.kind = GamepadEvent::Kind::Axis, .axis = GamepadAxis::RightTrigger, .value = 1}); });
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Axis(GamepadAxis::RightTrigger, 0.0f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    events().SetSelectedGameObject(nullptr);
    StepFrame([] { Input::FeedKey("space", true); });
    StepFrame([] { Input::FeedKey("up", true); });
    StepFrame([] { Input::FeedKey("up", false); });
    EXPECT_GT(Input::mousePosition().y, centre.y);
    StepFrame([] { Input::FeedKey("space", false); });
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(clicks.empty()) << "nothing on screen was pressed by the pad's pointer";
}

// A switch catches the pointer on its box only; the card drawn under it, beside it in the tree, does not
// cover it.
class FocusOnASwitch : public test::UIFixture {};

TEST_F(FocusOnASwitch, ASwitchBesideItsLabelOnACardIsReachedAndFlipped) {
    Toggle* toggle = nullptr;
    BuildUI([&](Scene&, GameObject& canvas) {
        MakeImage(canvas, "card", 0, 0, 800, 600);
        GameObject& go = MakeRect(canvas, "switch", 100, 100, 400, 40);
        toggle = &go.AddComponent<Toggle>();
        toggle->targetGraphic = &MakeImage(go, "box", 0, 0, 40, 40);
    });
    StepFrames(1);
    ASSERT_TRUE(FocusNavigator::IsOnScreen(*toggle)) << "the card under the label is not over the box";
    Key("tab");
    Key("space");
    EXPECT_TRUE(toggle->isOn());
}

}  // namespace
}  // namespace yc
