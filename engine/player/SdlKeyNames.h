#pragma once
// The engine's names for SDL's keys. Engine-internal: names an SDL type, so only engine .cpp files use it.
#include <SDL_keycode.h>

#include <string_view>

namespace yc {

class SdlKeyNames {
public:
    // The engine name of a key ("a", "7", "escape", "left shift", ...); empty for keys the game never asks for.
    static std::string_view Name(SDL_Keycode key);
    // True for every name Name() can give, so a script can only press keys the window could.
    static bool IsKnown(std::string_view name);
};

}  // namespace yc
