#pragma once
// Turns the UI into a frame's UiBatch: every active root canvas in drawing order (images with their
// colour, sprite and fill; texts laid out in their rectangles and cut at their edges; widgets tinted by
// their selection state), then the immediate-mode GUI commands on top. It reads the UI and never changes
// it. Sprites with pixels become textures the first time they are drawn and are released once no one
// holds the sprite any more.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/render/SpriteKind.h"
#include "engine/render/TextStyle.h"
#include "engine/render/TextureHandle.h"
#include "engine/render/UiBatch.h"

namespace yc {

class Canvas;
class FontLibrary;
class Graphic;
class Image;
class Renderer;
class Selectable;
class Text;
struct Sprite;

class CanvasRenderer {
public:
    // fonts may be null: texts are then not drawn (the caller has said why once).
    CanvasRenderer(Renderer& renderer, FontLibrary* fonts);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Appends the UI of the loaded scenes to batch, for a window of this many pixels. An opaque plain image
    // over the whole window (a full-screen ad, a full-screen panel) hides what was drawn before it: the
    // batch then drops that and says it covers the screen, and the world need not be drawn.
    void Build(UiBatch& batch, int widthPx, int heightPx);

    std::size_t TextureCount() const { return textures_.size(); }

private:
    struct Upload {
        std::weak_ptr<const Sprite> sprite;
        TextureHandle handle;
    };
    TextureHandle TextureFor(const std::shared_ptr<const Sprite>& sprite);
    void ReleaseUnusedTextures();
    // pressed: the image is the face of a widget held down, whose shadow comes half way in.
    void DrawImage(UiBatch& batch, const Image& image, Color color, float scale, bool pressed);
    // The image's shape in rect: sliced, filled or whole.
    static void DrawShape(UiBatch& batch, const Image& image, const Rect& rect, Color color, TextureHandle texture,
                          float scale);
    void DrawText(UiBatch& batch, const Text& text, Color color, float scale);
    // The text's rim for a label drawn with style at scale; none when the rim is transparent.
    static TextRim OutlineRim(const Text& text, const TextStyle& style, float scale);
    void DrawGuiCommands(UiBatch& batch);
    // The pad's and keyboard's focus, over the UI and under the immediate-mode GUI.
    void DrawFocusRim(UiBatch& batch) const;
    // The widget that tints this graphic (its target graphic), if any, within a few parents.
    static const Selectable* TintingWidget(const Graphic& graphic);

    Renderer& renderer_;
    FontLibrary* fonts_;
    int widthPx_ = 0, heightPx_ = 0;
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
    std::unordered_map<const Sprite*, Upload> textures_;
    std::array<TextureHandle, kShapedSpriteKinds> shapeTextures_{};  // by kind, from Ring on
    TextureHandle focusFrame_{};
    bool warnedUnknownKind_ = false;
};

}  // namespace yc
