#include "engine/render/UiBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/render/Color32.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphAtlas.h"

namespace yc {
namespace {

// Maps p linearly from rect to uv: with rect.x 100, width 200, uv.x 0.5 and uv.width 0.5, a point
// at x 150 lies a quarter across and gets 0.625. A side without length yields the near edge of uv
// instead of dividing by zero.
Vector2 UvAt(const Rect& rect, const Rect& uv, const Vector2& p) {
    const float u = rect.width > 0 ? (p.x - rect.x) / rect.width : 0.0f;
    const float v = rect.height > 0 ? (p.y - rect.y) / rect.height : 0.0f;
    return {uv.x + u * uv.width, uv.y + v * uv.height};
}

}  // namespace

void UiBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clipStack_.clear();
    coversScreen_ = false;
}

void UiBatch::CoverScreen() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    coversScreen_ = true;
}

void UiBatch::PushClip(const Rect& rect) {
    // The top of the stack is already the intersection of all open clips, so drawing looks at one
    // rectangle and popping restores the outer clip without recomputing it.
    clipStack_.push_back(clipStack_.empty() ? rect : clipStack_.back().Intersect(rect));
}

void UiBatch::PopClip() {
    YC_ASSERT(!clipStack_.empty(), "PopClip without a matching PushClip");
    clipStack_.pop_back();
}

std::uint32_t UiBatch::Begin(TextureHandle texture, std::uint32_t indexCount) {
    const bool clipped = !clipStack_.empty();
    const Rect clip = clipped ? clipStack_.back() : Rect{};
    // Only the last command is a candidate for merging, because joining an earlier one would
    // change the painting order: textures A, B, A give three commands. The clip is compared only
    // when clipping is on, since an unclipped command holds a placeholder there.
    if (commands_.empty() || commands_.back().texture != texture || commands_.back().clipped != clipped ||
        (clipped && commands_.back().clip != clip)) {
        // The run starts at the current end of the indices, so Begin has to run before the piece
        // appends its own.
        commands_.push_back({texture, clipped, clip, static_cast<std::uint32_t>(indices_.size()), 0});
    }
    commands_.back().indexCount += indexCount;
    return static_cast<std::uint32_t>(vertices_.size());
}

void UiBatch::QuadIndices(std::uint32_t base) {
    // Two triangles share the diagonal from the first corner to the third: base 8 gives 8, 9, 10
    // and 8, 10, 11. The four vertices must therefore be added in order around the quad.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiBatch::AddQuad(const Rect& rect, Color color, TextureHandle texture, const Rect& uv) {
    if (rect.Empty() || color.a <= 0) return;
    if (!clipStack_.empty() && clipStack_.back().Intersect(rect).Empty()) return;  // wholly hidden
    // Without a texture the uv rectangle shrinks to a point in the atlas's white block, so all
    // four corners sample the same texel and the caller's uv is ignored.
    const Rect texel = texture ? uv : Rect{GlyphAtlas::WhiteUv().x, GlyphAtlas::WhiteUv().y, 0, 0};
    const std::uint32_t c = Color32::From(color).Packed();
    const std::uint32_t base = Begin(texture, 6);
    Vertex({rect.x, rect.y}, {texel.x, texel.y}, c);
    Vertex({rect.xMax(), rect.y}, {texel.xMax(), texel.y}, c);
    Vertex({rect.xMax(), rect.yMax()}, {texel.xMax(), texel.yMax()}, c);
    Vertex({rect.x, rect.yMax()}, {texel.x, texel.yMax()}, c);
    QuadIndices(base);
}

void UiBatch::AddQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs, Color color,
                      TextureHandle texture) {
    if (color.a <= 0) return;
    const std::uint32_t c = Color32::From(color).Packed();
    const std::uint32_t base = Begin(texture, 6);
    for (int i = 0; i < 4; ++i) Vertex(corners[i], texture ? uvs[i] : GlyphAtlas::WhiteUv(), c);
    QuadIndices(base);
}

void UiBatch::AddSlicedQuad(const Rect& rect, Color color, TextureHandle texture, float cornerPx, float cornerUv) {
    if (rect.Empty() || color.a <= 0) return;
    const float c = std::clamp(cornerPx, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    const float u = std::clamp(cornerUv, 0.0f, 0.5f);
    const float xs[4] = {rect.x, rect.x + c, rect.xMax() - c, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + c, rect.yMax() - c, rect.yMax()};
    const float us[4] = {0, u, 1 - u, 1};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            AddQuad({xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]}, color, texture,
                    {us[column], us[row], us[column + 1] - us[column], us[row + 1] - us[row]});
}

void UiBatch::AddFilledQuad(const Rect& rect, Color color, const ImageFill& fill, TextureHandle texture,
                            const Rect& uv) {
    const float amount = Mathf::Clamp01(fill.amount);
    if (amount <= 0) return;
    // A full image takes the plain path whatever the method, which also spares the radial fan.
    if (amount >= 1) return AddQuad(rect, color, texture, uv);
    Rect shown = rect;
    switch (fill.method) {
        case FillMethod::Horizontal:
            // With width 200 and amount 0.25 the strip is 50 wide; origin 1 then moves it so that
            // its right edge stays on the rectangle's.
            shown.width = rect.width * amount;
            if (fill.origin == 1) shown.x = rect.xMax() - shown.width;
            break;
        case FillMethod::Vertical:
            shown.height = rect.height * amount;
            if (fill.origin == 0) shown.y = rect.yMax() - shown.height;  // bottom is the larger y on screen
            break;
        case FillMethod::Radial360:
            // The fan does not pass through AddQuad, so the test for a transparent colour is made
            // here.
            if (color.a > 0) AddRadialFill(rect, Color32::From(color).Packed(), fill, texture, uv);
            return;
    }
    // The texture is cut in the same proportion as the rectangle, so the image is uncovered rather
    // than squeezed as the amount changes.
    const Vector2 a = UvAt(rect, uv, {shown.x, shown.y}), b = UvAt(rect, uv, {shown.xMax(), shown.yMax()});
    AddQuad(shown, color, texture, {a.x, a.y, b.x - a.x, b.y - a.y});
}

void UiBatch::AddRadialFill(const Rect& rect, std::uint32_t color, const ImageFill& fill, TextureHandle texture,
                            const Rect& uv) {
    // A fan from the centre to the rectangle's edge. Angles are measured with the rectangle squeezed to a
    // square, so an eighth of a turn always ends in a corner whatever the aspect, as image fills do. The
    // fan is exact when each corner the sweep passes is one of its vertices, so the sample angles are the
    // start, the corners inside the sweep and the end. Screen y runs down, so growing angles turn clockwise.
    constexpr float kQuarter = Mathf::PI * 0.5f;
    static constexpr float kOriginAngle[] = {kQuarter, 0.0f, -kQuarter, 2.0f * kQuarter};  // bottom, right, top, left
    // The clamp keeps an origin outside 0 to 3 from reading past the table.
    const float start = kOriginAngle[std::clamp(fill.origin, 0, 3)];
    const float sweep = 2.0f * Mathf::PI * Mathf::Clamp01(fill.amount);
    const float direction = fill.clockwise ? 1.0f : -1.0f;
    const Vector2 centre = rect.center();
    const Vector2 half{rect.width * 0.5f, rect.height * 0.5f};
    const Rect texel = texture ? uv : Rect{GlyphAtlas::WhiteUv().x, GlyphAtlas::WhiteUv().y, 0, 0};
    auto edgePoint = [&](float angle) {
        const Vector2 dir{std::cos(angle), std::sin(angle)};
        // Dividing by the larger component pushes the unit direction out to the edge of a square
        // from -1 to 1, and half stretches that to the rectangle. At 45 degrees both components
        // become 1, which is the corner. The larger component is at least about 0.7, so the
        // division is well behaved.
        return centre + dir / std::max(std::abs(dir.x), std::abs(dir.y)) * half;
    };
    // Offsets from the start along the sweep: the start, up to four corners, the end.
    std::array<float, 6> angles{};
    // Slot 0 is the start itself, already zero from the initialisation.
    int count = 1;
    for (int corner = 0; corner < 4; ++corner) {
        const float at = (2 * corner + 1) * kQuarter * 0.5f;  // 45, 135, 225, 315 degrees
        // fmod keeps the sign of its first argument, so negative results are lifted by a full
        // turn. Clockwise from the top (-90 degrees), the corners at 45, 135, 225 and 315 get the
        // offsets 135, 225, 315 and 45. With amount 0.5 only 135 and 45 lie inside the sweep, and
        // sorting leaves 0, 45, 135, 180: three triangles.
        float offset = std::fmod((at - start) * direction, 2.0f * Mathf::PI);
        if (offset < 0) offset += 2.0f * Mathf::PI;
        // A corner exactly at the start or the end is already a vertex there and would only add a
        // triangle without area.
        if (offset <= 0 || offset >= sweep) continue;
        int slot = count++;  // insertion keeps the offsets in order
        for (; slot > 1 && angles[slot - 1] > offset; --slot) angles[slot] = angles[slot - 1];
        angles[slot] = offset;
    }
    angles[count++] = sweep;
    const std::uint32_t base = Begin(texture, (count - 1) * 3);
    Vertex(centre, UvAt(rect, texel, centre), color);
    for (int i = 0; i < count; ++i) {
        const Vector2 p = edgePoint(start + direction * angles[i]);
        Vertex(p, UvAt(rect, texel, p), color);
    }
    for (int i = 0; i + 1 < count; ++i) {
        // The centre is at base and edge point i at base + 1 + i; each neighbouring pair closes
        // one triangle with the centre.
        indices_.insert(indices_.end(), {base, base + 1 + i, base + 2 + i});
    }
}

bool UiBatch::ClipQuad(Rect& rect, Rect& uv, const Rect& clip) {
    const Rect cut = rect.Intersect(clip);
    if (cut.Empty()) return false;
    if (cut == rect) return true;
    // Both uv corners are worked out from the uncut rect, so they have to be taken before rect is
    // overwritten. A glyph 10 pixels wide with 5 of them inside the clip keeps half its uv width.
    const Vector2 a = UvAt(rect, uv, {cut.x, cut.y}), b = UvAt(rect, uv, {cut.xMax(), cut.yMax()});
    rect = cut;
    uv = {a.x, a.y, b.x - a.x, b.y - a.y};
    return true;
}

void UiBatch::AddText(const Rect& box, std::string_view utf8, const TextStyle& style, FontLibrary& fonts,
                      const TextRim& rim, const TextZoom& zoom) {
    const bool rimShows = rim.color.a > 0 && rim.width > 0;
    if (utf8.empty() || (style.color.a <= 0 && !rimShows) || !(zoom.factor > 0)) return;
    Font* font = fonts.Get(style.font, style.sizePx);
    if (!font) return;
    // The outline and the text share the layout.
    layout_.Layout(utf8, *font, box.width, box.height, style);
    if (rimShows) {
        // The outline's image holds the rim's own opacity; what is left of the colour's is the text's fade.
        const float opacity = std::clamp(rim.opacity, 0.05f, 1.0f);
        Color color = rim.color;
        color.a = std::min(1.0f, rim.color.a / opacity);
        AddLaidGlyphs(box, style, *font, zoom, color, rim.width, opacity);
    }
    if (style.color.a > 0) AddLaidGlyphs(box, style, *font, zoom, style.color);
}

void UiBatch::AddLaidGlyphs(const Rect& box, const TextStyle& style, Font& font, const TextZoom& zoom, Color color,
                            float outlineWidth, float outlineOpacity) {
    // Text is cut on the CPU rather than with a scissor, so labels keep sharing one draw call.
    // An outline may reach its width past the box, as the text's glyphs reach the box's edge.
    // Glyphs are cut where they are laid out, before the zoom: the clip in force is taken there too.
    const float w = outlineWidth;
    Rect clip =
        style.clip ? Rect{box.x - w, box.y - w, box.width + 2 * w, box.height + 2 * w} : Rect{-1e9f, -1e9f, 2e9f, 2e9f};
    if (!clipStack_.empty()) clip = clip.Intersect(zoom.Undo(clipStack_.back()));
    const std::uint32_t c = Color32::From(color).Packed();
    for (const LaidGlyph& laid : layout_.Glyphs()) {
        const GlyphImage& g =
            outlineWidth > 0 ? font.Outline(laid.codepoint, outlineWidth, outlineOpacity) : font.Glyph(laid.codepoint);
        if (g.size.x <= 0) continue;
        Rect rect{box.x + laid.pen.x + g.offset.x, box.y + laid.pen.y + g.offset.y, g.size.x, g.size.y};
        Rect uv = g.uv;
        if (!ClipQuad(rect, uv, clip)) continue;
        rect = zoom.Apply(rect);
        const std::uint32_t base = Begin({}, 6);
        Vertex({rect.x, rect.y}, {uv.x, uv.y}, c);
        Vertex({rect.xMax(), rect.y}, {uv.xMax(), uv.y}, c);
        Vertex({rect.xMax(), rect.yMax()}, {uv.xMax(), uv.yMax()}, c);
        Vertex({rect.x, rect.yMax()}, {uv.x, uv.yMax()}, c);
        QuadIndices(base);
    }
}

}  // namespace yc
