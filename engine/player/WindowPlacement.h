#pragma once
// Where the game's window stands between runs: its size in screen units and whether it covers the
// desktop. Kept in the settings store under "WindowSize" ("1280x720") and "WindowFullscreen" (0 or 1),
// written when the player changes them and read at the next start.
#include <optional>
#include <string_view>

namespace yc {

struct WindowPlacement {
    static constexpr std::string_view kSizeKey = "WindowSize";
    static constexpr std::string_view kFullscreenKey = "WindowFullscreen";
    // Sizes outside this range, stored or given, are no window size.
    static constexpr int kMinSide = 64, kMaxSide = 16384;

    int width = 1280, height = 720;  // the window's size when it does not cover the desktop
    bool fullscreen = false;

    // "WIDTHxHEIGHT" within the sides' range, or nothing.
    static std::optional<WindowPlacement> ParseSize(std::string_view text);

    // The placement a window run starts with. `asked` is the size of the command line (or of the script
    // played); when `sizeGiven`, it stands, windowed. Otherwise the stored size and fullscreen choice are
    // used where the store has sane ones. `fullscreenAsked` (--fullscreen) starts fullscreen either way.
    static WindowPlacement AtStart(WindowPlacement asked, bool sizeGiven, bool fullscreenAsked);
    // Writes both keys.
    void Remember() const;
};

}  // namespace yc
