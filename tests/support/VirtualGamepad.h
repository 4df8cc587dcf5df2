#pragma once
// A gamepad for tests: SDL's virtual joystick with the standard controller layout, attached while the
// object lives. Its buttons and sticks are set here; the engine reads them through GamepadDevices, as it
// reads a real pad.
#include <vector>

#include "engine/input/Gamepad.h"

namespace yc::test {

class VirtualGamepad {
public:
    // Starts the engine's controller support and plugs the pad in; check attached().
    VirtualGamepad();
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    bool attached() const { return joystick_ != nullptr; }
    // Pulls the pad out; Read() then reports it gone.
    void Detach();
    void Set(GamepadButton button, bool down);
    // -1..1 for sticks (+y down), 0..1 for triggers.
    void Set(GamepadAxis axis, float value);
    // What the engine's device layer reads from SDL now; feed it to Gamepad inside a frame.
    std::vector<GamepadEvent> Read();
    // Reads and feeds, for a frame's input step.
    void Feed();

private:
    void* joystick_ = nullptr;  // SDL_Joystick
    int deviceIndex_ = -1;
};

}  // namespace yc::test
