#pragma once
// The gamepad, as seen this frame: every connected controller merged into one pad, so "the pad in use"
// is simply the one whose buttons move. Buttons and axes use the standard controller layout (A at the
// bottom of the face buttons, B on the right); names are the ones input scripts use: "a", "b", "x", "y",
// "back", "guide", "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder", "dpup", "dpdown",
// "dpleft", "dpright"; axes "leftx", "lefty", "rightx", "righty" (-1..1, +y down as the sticks report it)
// and "lefttrigger", "righttrigger" (0..1).
#include <array>
#include <optional>
#include <string_view>

namespace yc {

enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// One change on a controller, as the device layer reports it and input scripts carry it.
struct GamepadEvent {
    enum class Kind { ButtonDown, ButtonUp, Axis, Connected, Disconnected };
    Kind kind = Kind::Axis;
    GamepadButton button = GamepadButton::A;
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0;  // Axis: the new position
};

class Gamepad {
public:
    static bool GetButton(GamepadButton button);
    static bool GetButtonDown(GamepadButton button);
    static bool GetButtonUp(GamepadButton button);
    static float GetAxis(GamepadAxis axis);
    // True when any controller is connected (or a script has fed pad events).
    static bool connected();
    // True when a button went down or an axis moved past its dead zone this frame.
    static bool usedThisFrame();

    // Asks the pad in use for a short rumble: strength 0..1, for seconds. Without a pad nothing happens;
    // the request is kept for lastRumble().
    static void Rumble(float strength, float seconds);
    struct RumbleRequest {
        float strength = 0, seconds = 0;
        int count = 0;  // requests so far
    };
    static RumbleRequest lastRumble();
    // Where rumble requests go: the device layer sets it while it has controllers open.
    using RumbleSink = void (*)(float strength, float seconds);
    static void SetRumbleSink(RumbleSink sink);

    static std::optional<GamepadButton> ButtonFromName(std::string_view name);
    static std::optional<GamepadAxis> AxisFromName(std::string_view name);
    static std::string_view Name(GamepadButton button);
    static std::string_view Name(GamepadAxis axis);

    // A stick position inside this is the stick at rest.
    static constexpr float kDeadZone = 0.2f;

    // The player's side: clear the per-frame edges, then feed what happened.
    static void BeginFrame();
    static void Feed(const GamepadEvent& event);
    static void Reset();
};

}  // namespace yc
