/*
 * Maps SDL keycodes to the engine's key names and tells whether a text is one of those names. The
 * set is held twice, as the cases in Name and as the list in IsKnown, so a name added to one must
 * be added to the other or scripts and the window will disagree.
 */
#include "engine/player/SdlKeyNames.h"

#include <algorithm>
#include <iterator>

namespace yc {

std::string_view SdlKeyNames::Name(SDL_Keycode key) {
    // Letters and digits are their own lower-case character; the names live in these static strings.
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
    static constexpr std::string_view kDigits = "0123456789";
    // SDL's letter codes are consecutive, so the distance from a is the index: c gives 2 and the
    // view "c".
    if (key >= SDLK_a && key <= SDLK_z) return kLetters.substr(key - SDLK_a, 1);
    if (key >= SDLK_0 && key <= SDLK_9) return kDigits.substr(key - SDLK_0, 1);
    // SDL orders the keypad 1 to 9 and then 0, hence the added 1 here and the separate case for 0
    // below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return kDigits.substr(key - SDLK_KP_1 + 1, 1);
    switch (key) {
        case SDLK_KP_0:
            return "0";
        case SDLK_ESCAPE:
            return "escape";
        case SDLK_SPACE:
            return "space";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "return";
        case SDLK_BACKSPACE:
            return "backspace";
        case SDLK_TAB:
            return "tab";
        case SDLK_DELETE:
            return "delete";
        case SDLK_HOME:
            return "home";
        case SDLK_END:
            return "end";
        case SDLK_LEFT:
            return "left";
        case SDLK_RIGHT:
            return "right";
        case SDLK_UP:
            return "up";
        case SDLK_DOWN:
            return "down";
        case SDLK_LSHIFT:
            return "left shift";
        case SDLK_RSHIFT:
            return "right shift";
        case SDLK_LCTRL:
            return "left ctrl";
        case SDLK_RCTRL:
            return "right ctrl";
        case SDLK_AC_BACK:
            return "escape";  // Android's back button acts as escape, as games expect
        default:
            // The empty name tells the window to drop the key.
            return {};
    }
}

bool SdlKeyNames::IsKnown(std::string_view name) {
    static constexpr std::string_view kNamed[] = {
        "escape", "space", "return", "backspace", "tab",        "delete",      "home",      "end",
        "left",   "right", "up",     "down",      "left shift", "right shift", "left ctrl", "right ctrl"};
    // One-character names are settled here and are not in the list; upper case is refused, as Name
    // gives only lower case.
    if (name.size() == 1) return (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9');
    return std::find(std::begin(kNamed), std::end(kNamed), name) != std::end(kNamed);
}

}  // namespace yc
