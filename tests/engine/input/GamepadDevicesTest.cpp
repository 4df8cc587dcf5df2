// A pad plugged in, pressed, moved and pulled out, as SDL's game-controller layer reports it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/Gamepad.h"
#include "engine/platform/Handheld.h"
#include "tests/support/VirtualGamepad.h"

namespace yc {
namespace {

class GamepadDevicesTest : public ::testing::Test {
protected:
    void SetUp() override { Gamepad::Reset(); }
    void TearDown() override { Gamepad::Reset(); }

    // Feeds what the device layer read, as a frame's input step does.
    static void Frame(test::VirtualGamepad& pad) {
        Gamepad::BeginFrame();
        pad.Feed();
    }
};

TEST_F(GamepadDevicesTest, APadPluggedInIsPressedMovedAndLetsGoWhenPulledOut) {
    std::vector<GamepadEvent> arrived;
    test::VirtualGamepad pad;
    {
        if (!pad.attached()) GTEST_SKIP() << "SDL offers no virtual joystick here";
        arrived = pad.Read();
        ASSERT_TRUE(std::any_of(arrived.begin(), arrived.end(),
                                [](const GamepadEvent& e) { return e.kind == GamepadEvent::Kind::Connected; }));
        Gamepad::Feed({.kind = GamepadEvent::Kind::Connected});
        EXPECT_TRUE(Gamepad::connected());

        pad.Set(GamepadButton::A, true);
        pad.Set(GamepadAxis::RightX, 0.5f);
        Frame(pad);
        EXPECT_TRUE(Gamepad::GetButtonDown(GamepadButton::A));
        EXPECT_NEAR(Gamepad::GetAxis(GamepadAxis::RightX), 0.5f, 1e-4f);

        pad.Set(GamepadAxis::RightTrigger, 1.0f);
        Frame(pad);
        EXPECT_TRUE(Gamepad::GetButton(GamepadButton::A)) << "held";
        EXPECT_FALSE(Gamepad::GetButtonDown(GamepadButton::A)) << "one press, one down";
        EXPECT_NEAR(Gamepad::GetAxis(GamepadAxis::RightTrigger), 1.0f, 1e-3f);
        pad.Set(GamepadAxis::RightTrigger, 0.0f);
        pad.Set(GamepadButton::Start, true);
        Frame(pad);
        EXPECT_NEAR(Gamepad::GetAxis(GamepadAxis::RightTrigger), 0.0f, 1e-3f) << "a trigger at rest reads 0";
        EXPECT_TRUE(Gamepad::GetButtonDown(GamepadButton::Start));

        // A stick resting in its dead zone jitters; that is one report of rest, not a stream.
        const auto axisReports = [&](float v) {
            pad.Set(GamepadAxis::LeftX, v);
            const auto events = pad.Read();
            return std::count_if(events.begin(), events.end(),
                                 [](const GamepadEvent& e) { return e.kind == GamepadEvent::Kind::Axis; });
        };
        EXPECT_EQ(axisReports(0.1f), 0) << "still at rest";
        EXPECT_EQ(axisReports(0.6f), 1);
        EXPECT_EQ(axisReports(0.05f), 1) << "back to rest, said once";
        EXPECT_EQ(axisReports(-0.1f), 0);

        // A vibration goes to the pad, short and light.
        const int before = Gamepad::lastRumble().count;
        Handheld::Vibrate();
        EXPECT_EQ(Gamepad::lastRumble().count, before + 1);
        EXPECT_LE(Gamepad::lastRumble().strength, 0.5f);
        EXPECT_LE(Gamepad::lastRumble().seconds, 0.2f);
    }
    // Pulled out with A still held: the button lets go, so no draw is left hanging.
    pad.Detach();
    Frame(pad);
    EXPECT_TRUE(Gamepad::GetButtonUp(GamepadButton::A));
    EXPECT_EQ(Gamepad::GetAxis(GamepadAxis::RightX), 0.0f);
    EXPECT_FALSE(Gamepad::connected());
}

}  // namespace
}  // namespace yc
