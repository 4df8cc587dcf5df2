/*
 * Keeps one static pad state that events change through Feed and the getters read. Button events
 * pass through SetButton, which turns a change of the held state into a down or up edge.
 * BeginFrame clears those edges but leaves held buttons and axis positions alone, so it has to run
 * before the frame's events are fed. Rumble runs the other way, from the caller to whatever sink
 * is set.
 */
#include "engine/input/Gamepad.h"

#include <algorithm>
#include <cmath>

namespace yc {
namespace {

constexpr std::size_t kButtons = static_cast<std::size_t>(GamepadButton::Count);
constexpr std::size_t kAxes = static_cast<std::size_t>(GamepadAxis::Count);

// Indexed by GamepadButton, so the order has to follow the enum: ButtonFromName casts the index it
// finds straight to a button, and Name reads by the same index.
constexpr std::array<std::string_view, kButtons> kButtonNames = {"a",
                                                                 "b",
                                                                 "x",
                                                                 "y",
                                                                 "back",
                                                                 "guide",
                                                                 "start",
                                                                 "leftstick",
                                                                 "rightstick",
                                                                 "leftshoulder",
                                                                 "rightshoulder",
                                                                 "dpup",
                                                                 "dpdown",
                                                                 "dpleft",
                                                                 "dpright"};
constexpr std::array<std::string_view, kAxes> kAxisNames = {"leftx",  "lefty",       "rightx",
                                                            "righty", "lefttrigger", "righttrigger"};

// The three flags are independent: a press and a release fed between two BeginFrame calls leave
// held false with down and up both true, so a quick tap is still seen.
struct ButtonState {
    bool held = false, down = false, up = false;
};

struct PadState {
    std::array<ButtonState, kButtons> buttons{};
    std::array<float, kAxes> axes{};
    bool connected = false;
    bool used = false;
    Gamepad::RumbleRequest rumble;
};

PadState& State() {
    static PadState s;
    return s;
}

// Held outside PadState, so Reset, which replaces the whole pad state, leaves the sink in place.
Gamepad::RumbleSink& Sink() {
    static Gamepad::RumbleSink sink = nullptr;
    return sink;
}

ButtonState& At(GamepadButton b) { return State().buttons[static_cast<std::size_t>(b)]; }

void SetButton(GamepadButton b, bool down) {
    ButtonState& s = At(b);
    // Only a change of held makes an edge: a second down event for a held button neither sets down
    // again nor marks the pad as used.
    if (down && !s.held) {
        s.down = true;
        State().used = true;
    }
    if (!down && s.held) s.up = true;
    s.held = down;
}

// Lets go of everything, so a pad pulled out mid-draw looses the arrow rather than holding it for ever.
void ReleaseAll() {
    // Goes through SetButton so that each held button gets its up edge; the axes have no edges and
    // are simply zeroed.
    for (std::size_t i = 0; i < kButtons; ++i) SetButton(static_cast<GamepadButton>(i), false);
    State().axes.fill(0);
}

}  // namespace

// Count and anything above it is turned away first, because At indexes the array without a check.
bool Gamepad::GetButton(GamepadButton button) { return button < GamepadButton::Count && At(button).held; }
bool Gamepad::GetButtonDown(GamepadButton button) { return button < GamepadButton::Count && At(button).down; }
bool Gamepad::GetButtonUp(GamepadButton button) { return button < GamepadButton::Count && At(button).up; }
float Gamepad::GetAxis(GamepadAxis axis) {
    return axis < GamepadAxis::Count ? State().axes[static_cast<std::size_t>(axis)] : 0.0f;
}
bool Gamepad::connected() { return State().connected; }
bool Gamepad::usedThisFrame() { return State().used; }

void Gamepad::Rumble(float strength, float seconds) {
    RumbleRequest& r = State().rumble;
    // Out-of-range requests are bent into range: strength 1.5 becomes 1 and seconds -2 becomes 0.
    // The count rises for each call, so two equal requests can still be told apart through
    // lastRumble.
    r.strength = std::clamp(strength, 0.0f, 1.0f);
    r.seconds = std::max(0.0f, seconds);
    ++r.count;
    if (RumbleSink sink = Sink(); sink && State().connected) sink(r.strength, r.seconds);
}
Gamepad::RumbleRequest Gamepad::lastRumble() { return State().rumble; }
void Gamepad::SetRumbleSink(RumbleSink sink) { Sink() = sink; }

std::optional<GamepadButton> Gamepad::ButtonFromName(std::string_view name) {
    for (std::size_t i = 0; i < kButtons; ++i)
        if (kButtonNames[i] == name) return static_cast<GamepadButton>(i);
    return std::nullopt;
}

std::optional<GamepadAxis> Gamepad::AxisFromName(std::string_view name) {
    for (std::size_t i = 0; i < kAxes; ++i)
        if (kAxisNames[i] == name) return static_cast<GamepadAxis>(i);
    return std::nullopt;
}

std::string_view Gamepad::Name(GamepadButton button) {
    return button < GamepadButton::Count ? kButtonNames[static_cast<std::size_t>(button)] : std::string_view{};
}
std::string_view Gamepad::Name(GamepadAxis axis) {
    return axis < GamepadAxis::Count ? kAxisNames[static_cast<std::size_t>(axis)] : std::string_view{};
}

void Gamepad::BeginFrame() {
    PadState& s = State();
    for (ButtonState& b : s.buttons) b.down = b.up = false;
    s.used = false;
}

void Gamepad::Feed(const GamepadEvent& e) {
    PadState& s = State();
    switch (e.kind) {
        case GamepadEvent::Kind::ButtonDown:
        case GamepadEvent::Kind::ButtonUp:
            if (e.button >= GamepadButton::Count) return;
            s.connected = true;
            SetButton(e.button, e.kind == GamepadEvent::Kind::ButtonDown);
            return;
        case GamepadEvent::Kind::Axis: {
            // The clamp below would let a NaN through to GetAxis, so values that are not finite
            // stop here and leave the old position standing.
            if (e.axis >= GamepadAxis::Count || !std::isfinite(e.value)) return;
            s.connected = true;
            const bool trigger = e.axis == GamepadAxis::LeftTrigger || e.axis == GamepadAxis::RightTrigger;
            // A trigger has no negative side: -0.3 becomes 0 on a trigger but stays -0.3 on a
            // stick, where it is past the dead zone of 0.2 and counts as use. A stick at 0.1 is
            // stored as 0.1 without counting.
            const float v = std::clamp(e.value, trigger ? 0.0f : -1.0f, 1.0f);
            s.axes[static_cast<std::size_t>(e.axis)] = v;
            if (std::abs(v) > kDeadZone) s.used = true;
            return;
        }
        case GamepadEvent::Kind::Connected:
            s.connected = true;
            return;
        case GamepadEvent::Kind::Disconnected:
            ReleaseAll();
            s.connected = false;
            return;
    }
}

void Gamepad::Reset() { State() = PadState{}; }

}  // namespace yc
