#pragma once
// The controllers themselves, through SDL's game-controller API: SDL's mapping database names the
// buttons of known pads, and SDL_GAMECONTROLLERCONFIG in the environment adds mappings (SDL reads it
// when the subsystem starts). Pads may come and go while the game runs. Rumble goes to the pad whose
// input came last. SDL stays in GamepadDevices.cpp.
//
// Main thread only.
#include <vector>

#include "engine/input/Gamepad.h"

namespace yc {

class GamepadDevices {
public:
    // Starts SDL's game-controller subsystem; the pads already plugged in arrive as Connected events.
    // False, with a warning, when SDL cannot start it: the game then plays without pads.
    static bool Open();
    static void Close();
    static bool isOpen();

    // Turns one SDL event into a pad event (opening and closing controllers as they come and go); false
    // for events that are not about controllers, and for a stick's jitter: a position inside the dead
    // zone is reported as 0, once. sdlEvent points at an SDL_Event.
    static bool Translate(const void* sdlEvent, GamepadEvent& out);
    // Reads the controller events waiting in SDL's queue, leaving every other event there. For runs
    // without a window, whose event reading would otherwise take them.
    static void Poll(std::vector<GamepadEvent>& out);

    // The number of controllers open.
    static int count();
};

}  // namespace yc
