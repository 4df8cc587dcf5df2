#include "engine/render/CanvasRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Bitmap.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderLog.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeBitmaps.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace yc {

namespace {

// A widget's target graphic is on the widget's object or a little below it (a slider's knob, a toggle's
// box), so the search for the widget that tints a graphic stops after a few parents.
constexpr int kTintSearchDepth = 3;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

TextStyle StyleFor(TextAnchor anchor) {
    TextStyle style;
    // Relies on the anchors being numbered row by row, three to a row: index 5 gives 5 % 3 = 2
    // across and 5 / 3 = 1 down.
    const int index = static_cast<int>(anchor);
    style.align = static_cast<TextAlign>(index % 3);
    style.verticalAlign = static_cast<TextVerticalAlign>(index / 3);
    return style;
}

FillMethod ToFill(Image::FillMethod m) {
    switch (m) {
        case Image::FillMethod::Horizontal:
            return FillMethod::Horizontal;
        case Image::FillMethod::Vertical:
            return FillMethod::Vertical;
        case Image::FillMethod::Radial360:
            return FillMethod::Radial360;
    }
    // Reached by a value that matches none of the cases.
    return FillMethod::Horizontal;
}

// The sprite's pixels (bottom row first) as a bitmap (top row first).
Bitmap ToBitmap(const Sprite& sprite) {
    const int w = static_cast<int>(sprite.pixelSize.x), h = static_cast<int>(sprite.pixelSize.y);
    Bitmap b(w, h);
    // With h = 4, the sprite's row 0 lands in bitmap row 3. The caller has checked that the sprite
    // holds w * h pixels.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, h - 1 - y, Color32::From(sprite.pixels[static_cast<std::size_t>(y) * w + x]));
    return b;
}

// Keeps the sprite's proportions inside rect, centred.
Rect FitAspect(const Rect& rect, Vector2 pixelSize) {
    // Keeps the divisions below away from zero; such a rectangle or sprite is left as it is.
    if (pixelSize.x <= 0 || pixelSize.y <= 0 || rect.Empty()) return rect;
    const float want = pixelSize.x / pixelSize.y, have = rect.width / rect.height;
    // A square sprite in a 200 x 100 rectangle has have = 2 and want = 1, so it becomes 100 wide
    // and moves right by 50.
    if (have > want) {
        const float w = rect.height * want;
        return {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
    }
    const float h = rect.width / want;
    return {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
}

// The pictures of the shaped sprite kinds, in the order of SpriteKind from Ring on.
constexpr Bitmap (*kShapes[])() = {
    &ShapeBitmaps::Ring,           &ShapeBitmaps::ButtonFace,    &ShapeBitmaps::RoundedCard,
    &ShapeBitmaps::TargetIcon,     &ShapeBitmaps::StopwatchIcon, &ShapeBitmaps::DistanceIcon,
    &ShapeBitmaps::TwoPlayersIcon, &ShapeBitmaps::ProfileIcon,   &ShapeBitmaps::ShopIcon,
    &ShapeBitmaps::SettingsIcon,   &ShapeBitmaps::PauseIcon,     &ShapeBitmaps::ViewIcon,
    &ShapeBitmaps::LockIcon,       &ShapeBitmaps::CoinIcon,      &ShapeBitmaps::GiftIcon,
};
static_assert(std::size(kShapes) == kShapedSpriteKinds);
constexpr auto kFirstShaped = static_cast<std::uint32_t>(SpriteKind::Ring);

// A text this close to its own scale 1 is at rest and drawn exactly as laid out.
constexpr float kRestScaleTolerance = 1e-3f;
// Texts scaled beyond these are not drawn.
constexpr float kSmallestScale = 0.01f, kLargestScale = 1e3f;
// Glyphs are not made smaller than this for a text scaled down (unless the text is smaller at rest).
constexpr float kSmallestRasterPx = 8;

// The scale a text drawn at ownScale has its glyphs made at: 1 at rest, else the power of the square
// root of two nearest to ownScale on the way to 1. The quads are then scaled by less than that root, and
// a text growing from nothing to its size uses a handful of sizes, each made once. restPx is the text's
// pixel size at scale 1.
float RasterScale(float ownScale, float restPx) {
    if (std::abs(ownScale - 1) < kRestScaleTolerance) return 1;
    // Steps of the root of two, towards 1: down for a text grown past its size, up for a shrunk one.
    const float steps = 2 * std::log2(ownScale);
    float k = ownScale > 1 ? std::floor(steps) : std::ceil(steps);
    if (k < 0) k = std::max(k, std::min(0.0f, std::ceil(2 * std::log2(kSmallestRasterPx / restPx))));
    return std::exp2(0.5f * k);
}

}  // namespace

CanvasRenderer::CanvasRenderer(Renderer& renderer, FontLibrary* fonts) : renderer_(renderer), fonts_(fonts) {
    // Icons are drawn at a third of their size and less on small screens: mipmaps keep them smooth.
    for (int k = 0; k < kShapedSpriteKinds; ++k)
        shapeTextures_[k] = renderer_.CreateTexture(kShapes[k](), {.smooth = true, .repeat = false, .mipmaps = true});
    focusFrame_ = renderer_.CreateTexture(ShapeBitmaps::FocusFrame());
    canvases_.reserve(16);
    graphics_.reserve(512);
}

CanvasRenderer::~CanvasRenderer() {
    for (auto& [sprite, upload] : textures_) renderer_.Release(upload.handle);
    for (TextureHandle shape : shapeTextures_) renderer_.Release(shape);
    renderer_.Release(focusFrame_);
}

TextureHandle CanvasRenderer::TextureFor(const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite) return {};
    if (sprite->pixels.empty()) {
        const std::uint32_t kind = sprite->proceduralKind;
        if (kind == static_cast<std::uint32_t>(SpriteKind::Plain)) return {};
        if (kind == static_cast<std::uint32_t>(SpriteKind::Disc)) return renderer_.SoftDiscTexture();
        if (kind >= kFirstShaped && kind - kFirstShaped < static_cast<std::uint32_t>(kShapedSpriteKinds))
            return shapeTextures_[kind - kFirstShaped];
        if (!warnedUnknownKind_) {
            RenderLog::Warning("ui: sprite '" + sprite->name + "' names procedural kind " +
                               std::to_string(sprite->proceduralKind) +
                               ", which is not drawn; it shows as a plain quad");
            warnedUnknownKind_ = true;
        }
        return {};
    }
    if (sprite->pixels.size() != static_cast<std::size_t>(sprite->pixelSize.x * sprite->pixelSize.y)) return {};
    auto [it, added] = textures_.try_emplace(sprite.get());
    Upload& upload = it->second;
    if (added) {
        upload = {sprite, renderer_.CreateTexture(ToBitmap(*sprite))};
    } else if (upload.sprite.owner_before(sprite) || sprite.owner_before(upload.sprite)) {
        // The sprite that lived at this address is gone; a new one took its place.
        renderer_.UpdateTexture(upload.handle, ToBitmap(*sprite));
        upload.sprite = sprite;
    }
    return upload.handle;
}

void CanvasRenderer::ReleaseUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The cache holds weak pointers and so keeps no sprite alive; a dead sprite's texture goes
        // at the next Build.
        if (it->second.sprite.expired()) {
            renderer_.Release(it->second.handle);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

const Selectable* CanvasRenderer::TintingWidget(const Graphic& graphic) {
    const Transform* t = &graphic.transform();
    for (int depth = 0; t && depth < kTintSearchDepth; ++depth, t = t->parent()) {
        for (const auto& c : t->gameObject().components())
            if (const auto* widget = ComponentTypes::As<Selectable>(c.get());
                widget && widget->targetGraphic.Get() == &graphic)
                return widget->isActiveAndEnabled() ? widget : nullptr;
    }
    return nullptr;
}

void CanvasRenderer::DrawShape(UiBatch& batch, const Image& image, const Rect& rect, Color color, TextureHandle texture,
                               float scale) {
    if (image.type == Image::Type::Sliced) {
        batch.AddSlicedQuad(rect, color, texture, image.sliceSize * scale, image.sliceUv);
    } else if (image.type == Image::Type::Filled) {
        ImageFill fill;
        fill.method = ToFill(image.fillMethod);
        fill.amount = image.fillAmount();
        fill.origin = image.fillOrigin;
        fill.clockwise = image.fillClockwise;
        batch.AddFilledQuad(rect, color, fill, texture);
    } else {
        batch.AddQuad(rect, color, texture);
    }
}

void CanvasRenderer::DrawImage(UiBatch& batch, const Image& image, Color color, float scale, bool pressed) {
    const std::array<Vector2, 4> corners = image.rectTransform().GetScreenCorners();
    // UI corners run bottom left, top left, top right, bottom right, in pixels up from the bottom; the batch
    // measures down from the top.
    std::array<Vector2, 4> screen;
    for (int i = 0; i < 4; ++i) screen[i] = {corners[i].x, static_cast<float>(heightPx_) - corners[i].y};
    const TextureHandle texture = TextureFor(image.sprite);
    const bool axisAligned = screen[0].x == screen[1].x && screen[1].y == screen[2].y;
    if (!axisAligned) {
        // Turned: the four corners as they are (fill and aspect apply to upright images only).
        batch.AddQuad(screen, {Vector2{0, 1}, Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}}, color, texture);
        return;
    }
    const float x0 = std::min(screen[0].x, screen[2].x), x1 = std::max(screen[0].x, screen[2].x);
    const float y0 = std::min(screen[0].y, screen[2].y), y1 = std::max(screen[0].y, screen[2].y);
    Rect rect{x0, y0, x1 - x0, y1 - y0};
    if (image.preserveAspect && image.sprite) rect = FitAspect(rect, image.sprite->pixelSize);
    const bool wholeFill = image.type != Image::Type::Filled || image.fillAmount() >= 1;
    if (!texture && color.a >= 1 && wholeFill && rect.x <= 0 && rect.y <= 0 && rect.xMax() >= widthPx_ &&
        rect.yMax() >= heightPx_)
        batch.CoverScreen();
    if (image.shadowColor.a > 0) {
        // The shadow fades with the image; a held key sinks half way onto it.
        const Vector2 offset = image.shadowOffset * (scale * (pressed ? 0.5f : 1.0f));
        Color shadow = image.shadowColor;
        shadow.a *= color.a;
        DrawShape(batch, image, {rect.x + offset.x, rect.y - offset.y, rect.width, rect.height}, shadow, texture,
                  scale);
    }
    DrawShape(batch, image, rect, color, texture, scale);
}

void CanvasRenderer::DrawText(UiBatch& batch, const Text& text, Color color, float scale) {
    if (!fonts_ || text.text.empty()) return;
    // The object's own scale grows or shrinks the glyphs too (a pop-up punching in from nothing).
    const RectTransform& rect = text.rectTransform();
    const Rect local = rect.rect();
    const std::array<Vector2, 4> corners = rect.GetScreenCorners();
    const float drawnHeight = glm::length(corners[1] - corners[0]);
    const float ownScale = local.height > 0 ? drawnHeight / (local.height * scale) : 1.0f;
    // Scaled to nothing, or by a broken transform: not drawn.
    if (!(ownScale >= kSmallestScale && ownScale <= kLargestScale)) return;
    const Rect bounds = rect.GetScreenRect();
    Rect box{bounds.x, static_cast<float>(heightPx_) - bounds.yMax(), bounds.width, bounds.height};
    // Its glyphs are made at one of a few sizes and their quads scaled about the pivot the rest of the
    // way, so a growing text does not make its glyphs again at a new size every frame.
    const float raster = RasterScale(ownScale, static_cast<float>(text.fontSize) * scale);
    TextZoom zoom;
    if (std::abs(ownScale - 1) >= kRestScaleTolerance) {
        const Vector2 pivot =
            corners[0] + rect.pivot.x * (corners[3] - corners[0]) + rect.pivot.y * (corners[1] - corners[0]);
        zoom = {{pivot.x, static_cast<float>(heightPx_) - pivot.y}, ownScale / raster};
        box = zoom.Undo(box);
    }
    scale *= raster;
    TextStyle style = StyleFor(text.alignment);
    style.font = text.fontStyle;
    style.color = color;
    style.wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    style.lineSpacing = text.lineSpacing;
    // Text that does not fit is cut at its rectangle, unless the label asks to run over it.
    style.clip =
        text.horizontalOverflow == HorizontalWrapMode::Wrap && text.verticalOverflow == VerticalWrapMode::Truncate;
    style.sizePx = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
    if (text.bestFit) {
        // The largest size in the allowed range at which the text fits its box.
        int lo = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.resizeTextMinSize) * scale)));
        int hi = std::max(lo, static_cast<int>(std::lround(static_cast<float>(text.resizeTextMaxSize) * scale)));
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            style.sizePx = mid;
            const Vector2 size = fonts_->MeasureText(text.text, style, style.wrap ? box.width : 1e9f);
            if (size.x <= box.width + 0.5f && size.y <= box.height + 0.5f)
                lo = mid;
            else
                hi = mid - 1;
        }
        style.sizePx = lo;
    }
    batch.AddText(box, text.text, style, *fonts_, OutlineRim(text, style, scale), zoom);
}

TextRim CanvasRenderer::OutlineRim(const Text& text, const TextStyle& style, float scale) {
    if (text.outlineColor.a <= 0) return {};
    Color rim = text.outlineColor;
    rim.a *= style.color.a;
    return {rim, std::max(1.0f, text.outlineWidth * scale), text.outlineColor.a};
}

void CanvasRenderer::DrawGuiCommands(UiBatch& batch) {
    for (const GUICommand& c : GUI::commands()) {
        if (c.kind == GUICommand::Kind::Texture) {
            // Command rectangles go to the batch as they are, with no flip and no canvas scale.
            batch.AddQuad(c.rect, c.color, TextureFor(c.texture));
        } else if (fonts_ && !c.text.empty()) {
            TextStyle style = StyleFor(c.alignment);
            style.sizePx = std::max(1, c.fontSize);
            style.color = c.color;
            batch.AddText(c.rect, c.text, style, *fonts_);
        }
    }
}

void CanvasRenderer::Build(UiBatch& batch, int widthPx, int heightPx) {
    widthPx_ = widthPx;
    heightPx_ = heightPx;
    ReleaseUnusedTextures();
    Canvas::GetRootCanvasesInDrawOrder(canvases_);
    for (Canvas* canvas : canvases_) {
        graphics_.clear();
        canvas->CollectGraphics(graphics_);
        const float scale = canvas->scaleFactor();
        for (const Graphic* graphic : graphics_) {
            const Selectable* widget = TintingWidget(*graphic);
            const Color color = widget ? Multiply(graphic->color, widget->StateColor()) : graphic->color;
            if (color.a <= 0) continue;
            if (const auto* image = ComponentTypes::As<Image>(graphic))
                DrawImage(batch, *image, color, scale,
                          widget && widget->currentSelectionState() == Selectable::SelectionState::Pressed);
            else if (const auto* text = ComponentTypes::As<Text>(graphic))
                DrawText(batch, *text, color, scale);
        }
    }
    DrawFocusRim(batch);
    DrawGuiCommands(batch);
}

void CanvasRenderer::DrawFocusRim(UiBatch& batch) const {
    const std::optional<Rect> focus = FocusNavigator::rimScreenRect();
    if (!focus) return;
    // A rounded frame just outside the widget, as round as its keys; the widget's own tint shows inside.
    constexpr float out = ShapeBitmaps::kFocusFramePx;
    const Rect frame{focus->x - out, static_cast<float>(heightPx_) - focus->yMax() - out, focus->width + 2 * out,
                     focus->height + 2 * out};
    batch.AddSlicedQuad(frame, Color::White(), focusFrame_, static_cast<float>(ShapeBitmaps::kCornerPx),
                        static_cast<float>(ShapeBitmaps::kCornerPx) / ShapeBitmaps::kSizePx);
}

}  // namespace yc
