/*
 * Opens and closes SDL controllers and turns SDL's events into GamepadEvents for the caller to
 * pass on. Translate does the work for one event, and Poll feeds it from SDL's queue. Both do
 * nothing until Open has succeeded. The list of open pads, their last reported axes and the pad
 * used last sit in one static state, which the rumble sink given to Gamepad also reads.
 */
#include "engine/input/GamepadDevices.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace yc {
namespace {

// pads and reported run in parallel: entry i of one belongs to entry i of the other, so they have
// to grow, shrink and clear together.
struct Devices {
    bool open = false;
    std::vector<SDL_GameController*> pads;
    // What each pad's axes last reported, by pad: a stick resting in its dead zone jitters, and those
    // reports would change nothing but fill recordings.
    std::vector<std::array<float, static_cast<std::size_t>(GamepadAxis::Count)>> reported;
    SDL_JoystickID lastUsed = -1;
};

Devices& State() {
    static Devices d;
    return d;
}

// Looks pads up by instance id, which stays with a pad while it is connected, unlike its place in
// the list, which shifts when an earlier pad goes.
SDL_GameController* Find(SDL_JoystickID id) {
    for (SDL_GameController* pad : State().pads)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return pad;
    return nullptr;
}

void RumbleLastUsed(float strength, float seconds) {
    Devices& d = State();
    // lastUsed may be -1 or name a pad that has since gone; Find then gives null and the first
    // open pad rumbles instead.
    SDL_GameController* pad = Find(d.lastUsed);
    if (!pad && !d.pads.empty()) pad = d.pads.front();
    if (!pad) return;
    // SDL takes motor levels as 0..65535 and time in milliseconds: strength 0.5 gives 32768 and
    // 0.25 seconds gives 250. The level fits Uint16 only because Gamepad::Rumble has already
    // clamped strength to 0..1.
    const auto level = static_cast<Uint16>(std::lround(strength * 0xFFFF));
    const auto ms = static_cast<Uint32>(std::lround(seconds * 1000.0f));
    // A pad without motors says no; that is not worth a line in the log.
    (void)SDL_GameControllerRumble(pad, level, level, ms);
}

// SDL's buttons and axes in the order of ours; SDL lists them the same way.
std::optional<GamepadButton> ButtonOf(Uint8 sdl) {
    // SDL can report further buttons numbered after the d-pad; they have no GamepadButton, and a
    // plain cast would give Count or more.
    if (sdl > SDL_CONTROLLER_BUTTON_DPAD_RIGHT) return std::nullopt;
    return static_cast<GamepadButton>(sdl);
}
std::optional<GamepadAxis> AxisOf(Uint8 sdl) {
    if (sdl >= SDL_CONTROLLER_AXIS_MAX) return std::nullopt;
    return static_cast<GamepadAxis>(sdl);
}

// The casts above rest on both enums having the same numbers, so a change of order that moves one
// of these entries stops the build.
static_assert(SDL_CONTROLLER_BUTTON_A == static_cast<int>(GamepadButton::A));
static_assert(SDL_CONTROLLER_BUTTON_START == static_cast<int>(GamepadButton::Start));
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT == static_cast<int>(GamepadButton::DpadRight));
static_assert(SDL_CONTROLLER_AXIS_TRIGGERRIGHT == static_cast<int>(GamepadAxis::RightTrigger));

bool Connect(int deviceIndex, GamepadEvent& out) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Debug::LogWarning(std::string("gamepad: cannot open controller ") + std::to_string(deviceIndex) + ": " +
                          SDL_GetError());
        return false;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    Devices& d = State();
    // Opening an already open controller only raises SDL's reference count, so the close gives
    // back that extra reference and the pad in the list stays open.
    if (Find(id)) {  // SDL reports a pad plugged in at start both at open and as an event
        SDL_GameControllerClose(pad);
        return false;
    }
    d.pads.push_back(pad);
    d.reported.emplace_back();
    d.reported.back().fill(0);
    const char* name = SDL_GameControllerName(pad);
    Debug::Log(std::string("gamepad: connected '") + (name ? name : "unnamed controller") + "'");
    out.kind = GamepadEvent::Kind::Connected;
    return true;
}

bool Disconnect(SDL_JoystickID id, GamepadEvent& out) {
    Devices& d = State();
    SDL_GameController* pad = Find(id);
    if (!pad) return false;
    // The position is taken before either erase, since both lists need the same one. It is always
    // found, because Find took the pad from this list.
    const auto at = std::find(d.pads.begin(), d.pads.end(), pad) - d.pads.begin();
    d.pads.erase(d.pads.begin() + at);
    d.reported.erase(d.reported.begin() + at);
    SDL_GameControllerClose(pad);
    Debug::Log("gamepad: disconnected");
    out.kind = GamepadEvent::Kind::Disconnected;
    return true;
}

}  // namespace

bool GamepadDevices::Open() {
    Devices& d = State();
    // A repeated Open must not start the subsystem again: SDL counts starts, and Close quits just
    // once.
    if (d.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::LogWarning(std::string("gamepad: no controller support: ") + SDL_GetError());
        return false;
    }
    d.open = true;
    Gamepad::SetRumbleSink(&RumbleLastUsed);
    return true;
}

void GamepadDevices::Close() {
    Devices& d = State();
    if (!d.open) return;
    // The controllers are closed while the subsystem is still running, and the sink is taken away
    // so that Gamepad no longer calls into this state.
    for (SDL_GameController* pad : d.pads) SDL_GameControllerClose(pad);
    d.pads.clear();
    d.reported.clear();
    d.lastUsed = -1;
    Gamepad::SetRumbleSink(nullptr);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    d.open = false;
}

bool GamepadDevices::isOpen() { return State().open; }
int GamepadDevices::count() { return static_cast<int>(State().pads.size()); }

bool GamepadDevices::Translate(const void* raw, GamepadEvent& out) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    Devices& d = State();
    if (!d.open) return false;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added pad, which is a device index to open; for a removed one, and for
            // buttons and axes, it is the instance id.
            return Connect(e.cdevice.which, out);
        case SDL_CONTROLLERDEVICEREMOVED:
            return Disconnect(e.cdevice.which, out);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto button = ButtonOf(e.cbutton.button);
            if (!button || !Find(e.cbutton.which)) return false;
            d.lastUsed = e.cbutton.which;
            out.kind =
                e.type == SDL_CONTROLLERBUTTONDOWN ? GamepadEvent::Kind::ButtonDown : GamepadEvent::Kind::ButtonUp;
            out.button = *button;
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const auto axis = AxisOf(e.caxis.axis);
            SDL_GameController* pad = Find(e.caxis.which);
            if (!axis || !pad) return false;
            // SDL's range is -32768..32767; the ends map to exactly -1 and 1. Inside the dead zone is rest.
            float value = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
            // Rest becomes exactly 0, so the equality test below can drop jitter. Raw reports of
            // 16000, 6000 and 5000 become about 0.49, 0 and 0: the first two go out and the third
            // is dropped.
            if (std::abs(value) <= Gamepad::kDeadZone) value = 0;
            const auto index = std::find(d.pads.begin(), d.pads.end(), pad) - d.pads.begin();
            float& reported = d.reported[static_cast<std::size_t>(index)][static_cast<std::size_t>(*axis)];
            if (value == reported) return false;
            reported = value;
            // Set only once the report has passed the test above, so a resting stick's jitter on
            // one pad does not draw the rumble away from another.
            d.lastUsed = e.caxis.which;
            out.kind = GamepadEvent::Kind::Axis;
            out.axis = *axis;
            out.value = value;
            return true;
        }
        default:
            return false;
    }
}

void GamepadDevices::Poll(std::vector<GamepadEvent>& out) {
    if (!State().open) return;
    SDL_PumpEvents();
    // Raw joystick events, touchpads and sensors are not ours; with no window nobody else takes them.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
    SDL_FlushEvents(SDL_CONTROLLERTOUCHPADDOWN, SDL_CONTROLLERSENSORUPDATE);
    SDL_Event events[32];
    for (;;) {
        // Takes up to 32 events at a time and loops until none are left; an error, returned as a
        // negative number, ends the loop too. The type range is what leaves other events in the
        // queue.
        const int n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED);
        if (n <= 0) return;
        for (int i = 0; i < n; ++i) {
            // Made afresh for each event, because Translate fills in only the fields its kind
            // uses.
            GamepadEvent pad;
            if (Translate(&events[i], pad)) out.push_back(pad);
        }
    }
}

}  // namespace yc
