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
    static void Reset();
};

}  // namespace yc
