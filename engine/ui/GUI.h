#pragma once
// Immediate-mode drawing for OnGUI: each call appends a command, and a renderer
// draws the list on top of everything else. Rectangles are screen pixels with the
// origin at the top left, the immediate-mode convention.
//
// The list a renderer reads, commands(), is the last finished OnGUI pass. The frame
// loop draws before OnGUI runs, so a frame shows the GUI recorded in the frame before;
// the list is handed over at the next frame's input step, and a frame whose OnGUI
// draws nothing hands over an empty list. Storage is reused from frame to frame.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextStyle.h"

namespace yc {

struct GUICommand {
    enum class Kind { Texture, Label };
    Kind kind = Kind::Texture;
    Rect rect;                              // screen pixels, origin top left
    std::shared_ptr<const Sprite> texture;  // Texture: stretched over rect
    std::string text;                       // Label: shown as it is
    Color color = Color::White();           // GUI::color() at the call
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

class GUI {
public:
    // Tints what is drawn after it is set, until it is set again or the pass ends.
    static Color color();
    static void SetColor(Color tint);

    static void DrawTexture(const Rect& screenRect, const std::shared_ptr<const Sprite>& texture);
    // In the default GUI text style: kLabelFontSize, upper left, wrapped at the rect's width.
    static void Label(const Rect& screenRect, std::string_view text);

    static std::span<const GUICommand> commands();

    static constexpr int kLabelFontSize = 13;

    // The engine's side: hand the pass just recorded to the renderer and start the next one.
    static void BeginFrame();
    static void Reset();
};

}  // namespace yc
