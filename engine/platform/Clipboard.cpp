/*
 * Keeps text in memory and, outside headless runs with SDL's video started, passes it to the
 * desktop's clipboard and reads from there instead.
 */
#include "engine/platform/Clipboard.h"

#include <SDL2/SDL.h>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"

namespace yc {

namespace {
std::string& Kept() {
    static std::string text;
    return text;
}
bool DesktopClipboard() { return !Application::isHeadless() && SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

bool Clipboard::SetText(std::string_view text) {
    Kept().assign(text);
    if (!DesktopClipboard()) return true;
    if (SDL_SetClipboardText(Kept().c_str()) != 0) {
        Debug::LogWarning(std::string("clipboard: the desktop did not take the text: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::string Clipboard::GetText() {
    if (!DesktopClipboard()) return Kept();
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    // SDL allocated this text, so SDL must free it, after the copy; freeing null does nothing.
    SDL_free(text);
    return out;
}

}  // namespace yc
