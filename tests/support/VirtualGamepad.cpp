/*
 * Drives an SDL virtual joystick so that tests can exercise the engine's real device path. Setters
 * write button and axis state into SDL, and Read collects what GamepadDevices makes of it. When
 * opening or attaching fails the joystick stays null and the setters do nothing.
 */
#include "tests/support/VirtualGamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/GamepadDevices.h"

namespace yc::test {

VirtualGamepad::VirtualGamepad() {
    if (!GamepadDevices::Open()) return;
    deviceIndex_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                             SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1, 0);
    if (deviceIndex_ < 0) return;
    joystick_ = SDL_JoystickOpen(deviceIndex_);
    // SDL reads the virtual triggers as -1 at rest unless told otherwise.
    Set(GamepadAxis::LeftTrigger, 0);
    Set(GamepadAxis::RightTrigger, 0);
}

void VirtualGamepad::Detach() {
    // The handle is closed before its device is detached, and both members are reset, so the
    // destructor can call this again after an explicit Detach.
    if (joystick_) SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick_));
    joystick_ = nullptr;
    if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
    deviceIndex_ = -1;
}

VirtualGamepad::~VirtualGamepad() {
    Detach();
    std::vector<GamepadEvent> gone;
    // Polls once more and drops the events, before Close, so the removal is consumed here.
    GamepadDevices::Poll(gone);
    GamepadDevices::Close();
}

void VirtualGamepad::Set(GamepadButton button, bool down) {
    if (joystick_)
        SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), static_cast<int>(button), down ? 1 : 0);
}

void VirtualGamepad::Set(GamepadAxis axis, float value) {
    if (!joystick_) return;
    const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    // A virtual trigger axis spans the whole range: -32768 is released, 32767 pulled.
    const float raw = trigger ? value * 2.0f - 1.0f : value;
    // Subtracting the comparison adds the extra negative step: trigger 0 gives raw -1, then -32767
    // - 1 = -32768; trigger 0.5 gives 0, and 1 gives 32767.
    const auto level = static_cast<Sint16>(std::lround(std::clamp(raw, -1.0f, 1.0f) * 32767.0f) - (raw <= -1.0f));
    SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(joystick_), static_cast<int>(axis), level);
}

std::vector<GamepadEvent> VirtualGamepad::Read() {
    std::vector<GamepadEvent> events;
    GamepadDevices::Poll(events);
    return events;
}

void VirtualGamepad::Feed() {
    for (const GamepadEvent& e : Read()) Gamepad::Feed(e);
}

}  // namespace yc::test
