#pragma once
// The primary pointer (left mouse button or first touch) and the keys, as seen this frame.
// Positions are screen pixels with the origin at the bottom left.
#include <string_view>

#include "engine/core/Math.h"

namespace yc {

enum class PointerEvent { Down, Move, Up };

class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vector3 mousePosition();
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    static bool GetKey(std::string_view key);
    // Text typed this frame, for input fields.
    static std::string_view inputString();

    // From this call to the end of the frame every reader sees no pointer button, no key and no
    // text, as when something above the game (a full-screen ad) has them; what was fed is kept, so
    // a button held or released then reads right in later frames.
    static void Withhold();
    static bool withheld();

    // The player's side: clear the per-frame edges, then feed what happened.
    static void BeginFrame();
    static void FeedPointer(PointerEvent event, Vector2 screenPixels);
    static void FeedKey(std::string_view key, bool down);
    static void FeedText(std::string_view utf8);
    // The pointer a gamepad or the keyboard steers: the same press, drag and release for the game, but
    // it does not count as the mouse being used.
    static void FeedVirtualPointer(PointerEvent event, Vector2 screenPixels);
    // True when the real pointer was pressed, released or moved this frame (its first report, where it is
    // when the window opens under it, is no move).
    static bool pointerUsedThisFrame();
    // The UI took this frame's press of the key: later readers see no GetKeyDown for it.
    static void ConsumeKeyDown(std::string_view key);
    // Also resets the gamepad.
    static void Reset();
};

}  // namespace yc
