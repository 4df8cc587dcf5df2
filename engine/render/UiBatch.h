#pragma once
// Screen-space UI geometry for one frame: coloured and textured quads, fill-amount images and text, in
// pixels from the window's top-left corner, y down. Consecutive pieces with the same texture and clip
// rectangle share one draw call; untextured quads and text both sample the glyph atlas (its white block),
// so a plain panel full of labels is a single call. Clear keeps the storage for the next frame.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextStyle.h"
#include "engine/render/TextureHandle.h"

namespace yc {

class Font;
class FontLibrary;

struct UiVertex {
    Vector2 position;     // pixels, top-left origin
    Vector2 uv;           // v = 0 at the texture's first (top) row
    std::uint32_t color;  // Color32::Packed
};

// A run of triangles drawn with one texture and one clip rectangle.
struct UiCommand {
    TextureHandle texture{};  // null: the glyph atlas (or white when there is none)
    bool clipped = false;
    Rect clip;  // pixels, top-left origin, when clipped
    std::uint32_t firstIndex = 0, indexCount = 0;
};

enum class FillMethod : std::uint8_t {
    Horizontal,  // origin 0: grows from the left, 1: from the right
    Vertical,    // origin 0: grows from the bottom, 1: from the top
    Radial360,   // origin 0: starts at the bottom, 1: right, 2: top, 3: left
};

struct ImageFill {
    FillMethod method = FillMethod::Horizontal;
    float amount = 1.0f;  // 0 shows nothing, 1 all of it
    int origin = 0;
    bool clockwise = true;  // radial only, as seen on the screen
};

// An outline drawn under a text in another colour, the glyphs' ink spread by width all round: a rim that
// keeps a label readable on any background. One quad a glyph, from the font's outline images.
struct TextRim {
    Color color{0, 0, 0, 0};  // transparent: no rim
    float width = 0;          // pixels; 0: no rim
    // The rim's own opacity, before the text fades it (color.a is this times the fade): its glyphs'
    // outlines are made for it, so a still rim is as dense as eight copies of the glyph drawn at it.
    float opacity = 1;
};

// Laid-out text drawn larger or smaller about a point (pixels, top-left origin): the glyphs are laid out
// and made at the style's size and only their quads are scaled, so a text that grows or shrinks draws
// from glyphs already made instead of making them at a new size every frame.
struct TextZoom {
    Vector2 pivot{0, 0};
    float factor = 1;

    Rect Apply(const Rect& r) const {
        if (factor == 1) return r;
        return {pivot.x + (r.x - pivot.x) * factor, pivot.y + (r.y - pivot.y) * factor, r.width * factor,
                r.height * factor};
    }
    Rect Undo(const Rect& r) const { return TextZoom{pivot, 1 / factor}.Apply(r); }
};

class UiBatch {
public:
    void Clear();

    // Clipping nests: each push intersects with the clip already in force.
    void PushClip(const Rect& rect);
    void PopClip();

    // uv is the part of the texture to show, v down from the texture's top row.
    void AddQuad(const Rect& rect, Color color, TextureHandle texture = {}, const Rect& uv = {0, 0, 1, 1});
    // Any four corners in order around the quad, e.g. a rotated icon.
    void AddQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs, Color color,
                 TextureHandle texture = {});
    // An image partly shown by its fill amount.
    void AddFilledQuad(const Rect& rect, Color color, const ImageFill& fill, TextureHandle texture = {},
                       const Rect& uv = {0, 0, 1, 1});
    // A texture cut three by three: its corners (cornerUv of it on each side) drawn cornerPx square, the
    // edges stretched along, the middle both ways. cornerPx is cut to half the shorter side.
    void AddSlicedQuad(const Rect& rect, Color color, TextureHandle texture, float cornerPx, float cornerUv);
    // Text laid out in box with the style, over its rim if it has one (laid out once for all the copies).
    // Glyphs are cut at the box (moved with each rim copy) when the style clips. Nothing is drawn when the
    // style's face is missing. A zoom then scales the laid-out quads, rim included, about its pivot: box is
    // where the text lies before it.
    void AddText(const Rect& box, std::string_view utf8, const TextStyle& style, FontLibrary& fonts,
                 const TextRim& rim = {}, const TextZoom& zoom = {});

    // An opaque quad over the whole window is about to be added: what the batch holds so far is hidden
    // under it and dropped, and CoversScreen says so until the next Clear, so the world under it is not
    // drawn either.
    void CoverScreen();
    bool CoversScreen() const { return coversScreen_; }

    const std::vector<UiVertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    const std::vector<UiCommand>& Commands() const { return commands_; }

private:
    // Opens a new command when texture or clip differ from the last one; returns the first new vertex index.
    std::uint32_t Begin(TextureHandle texture, std::uint32_t indexCount);
    void Vertex(const Vector2& p, const Vector2& uv, std::uint32_t color) { vertices_.push_back({p, uv, color}); }
    void QuadIndices(std::uint32_t base);
    void AddRadialFill(const Rect& rect, std::uint32_t color, const ImageFill& fill, TextureHandle texture,
                       const Rect& uv);
    // A screen rectangle cut to clip, with its texture rectangle cut to match; false when nothing is left.
    static bool ClipQuad(Rect& rect, Rect& uv, const Rect& clip);
    // The glyphs of the last layout placed in box, in one colour; their outlines when outlineWidth > 0.
    void AddLaidGlyphs(const Rect& box, const TextStyle& style, Font& font, const TextZoom& zoom, Color color,
                       float outlineWidth = 0, float outlineOpacity = 1);

    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiCommand> commands_;
    std::vector<Rect> clipStack_;
    bool coversScreen_ = false;
    TextLayout layout_;
};

}  // namespace yc
