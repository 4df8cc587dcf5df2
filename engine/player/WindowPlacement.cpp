/*
 * Reads and writes the window's size and fullscreen choice as two stored settings and decides what
 * a run starts with; Remember writes the same text form that ParseSize reads, so the two must
 * change together.
 */
#include "engine/player/WindowPlacement.h"

#include <charconv>
#include <string>

#include "engine/platform/PlayerPrefs.h"

namespace yc {

static bool ToSide(std::string_view text, int& side) {
    // from_chars stops at the first character that is not part of the number, so the check on end
    // refuses "720p".
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), side);
    return ec == std::errc() && end == text.data() + text.size() && side >= WindowPlacement::kMinSide &&
           side <= WindowPlacement::kMaxSide;
}

std::optional<WindowPlacement> WindowPlacement::ParseSize(std::string_view text) {
    const auto x = text.find('x');
    WindowPlacement p;
    // The npos test must come first: npos + 1 wraps to 0, and the height would be read from the
    // whole text.
    if (x == std::string_view::npos || !ToSide(text.substr(0, x), p.width) || !ToSide(text.substr(x + 1), p.height))
        return std::nullopt;
    return p;
}

WindowPlacement WindowPlacement::AtStart(WindowPlacement asked, bool sizeGiven, bool fullscreenAsked) {
    WindowPlacement start = asked;
    start.fullscreen = false;
    if (!sizeGiven) {
        // A store from another build or edited by hand may hold anything: only a sane size is used.
        if (const auto stored = ParseSize(PlayerPrefs::GetString(kSizeKey))) {
            start.width = stored->width;
            start.height = stored->height;
        }
        start.fullscreen = PlayerPrefs::GetInt(kFullscreenKey, 0) == 1;
    }
    if (fullscreenAsked) start.fullscreen = true;
    return start;
}

void WindowPlacement::Remember() const {
    PlayerPrefs::SetString(kSizeKey, std::to_string(width) + "x" + std::to_string(height));
    PlayerPrefs::SetInt(kFullscreenKey, fullscreen ? 1 : 0);
}

}  // namespace yc
