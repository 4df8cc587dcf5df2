#include "engine/render/ShapeBitmaps.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace yc {

namespace {
// coverage(x, y) is the signed distance in pixels inside the shape from the centre-relative point.
template <class Coverage>
Bitmap Paint(Coverage coverage) {
    constexpr int n = ShapeBitmaps::kSizePx;
    Bitmap b(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float px = static_cast<float>(x) + 0.5f - n * 0.5f;
            const float py = static_cast<float>(y) + 0.5f - n * 0.5f;
            const float a = Mathf::Clamp01(coverage(px, py) + 0.5f);
            b.SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(a * 255.0f + 0.5f)});
        }
    return b;
}
// Distance in pixels inside a capsule from a to b of radius r (negative outside).
float Capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float dx = bx - ax, dy = by - ay;
    const float t = Mathf::Clamp01(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy));
    const float px = x - (ax + t * dx), py = y - (ay + t * dy);
    return r - std::sqrt(px * px + py * py);
}

// Distance inside a box centred at (cx, cy) with half sizes (hx, hy) and corners rounded by r.
float RoundedBox(float x, float y, float cx, float cy, float hx, float hy, float r) {
    const float qx = std::abs(x - cx) - hx + r, qy = std::abs(y - cy) - hy + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return r - std::sqrt(ox * ox + oy * oy) - std::min(std::max(qx, qy), 0.0f);
}
}  // namespace

Bitmap ShapeBitmaps::Ring() {
    return Paint([](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        constexpr float outer = kSizePx * 0.5f - 1.5f, inner = outer - 7.0f;
        return std::min(outer - r, r - inner);
    });
}

Bitmap ShapeBitmaps::Cross() {
    return Paint([](float x, float y) {
        const float ax = std::abs(x), ay = std::abs(y);
        constexpr float half = kSizePx * 0.5f - 1.5f, bar = 2.5f, gap = 7.0f;
        const float horizontal = std::min(bar - ay, std::min(half - ax, ax - gap));
        const float vertical = std::min(bar - ax, std::min(half - ay, ay - gap));
        const float dot = 3.0f - std::sqrt(x * x + y * y);
        return std::max({horizontal, vertical, dot});
    });
}

Bitmap ShapeBitmaps::Hand() {
    // Centre-relative pixels, y down: the palm low in the square, four fingers up, the thumb out to the left.
    const auto inside = [](float x, float y) {
        float d = RoundedBox(x, y, 1, 10, 13, 12, 6);
        constexpr float fingers[4][2] = {{-9.5f, -19}, {-3, -25}, {3.5f, -24}, {10, -18}};
        for (const auto& f : fingers) d = std::max(d, Capsule(x, y, f[0], 4, f[0], f[1], 3.4f));
        return std::max(d, Capsule(x, y, -11, 12, -23, 0, 3.8f));
    };
    constexpr int n = kSizePx;
    constexpr float rim = 2.5f;  // pixels of dark edge inside the outline
    Bitmap b(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = inside(static_cast<float>(x) + 0.5f - n * 0.5f, static_cast<float>(y) + 0.5f - n * 0.5f);
            const float alpha = Mathf::Clamp01(d + 0.5f);
            const float white = Mathf::Clamp01(d - rim + 0.5f);
            const auto level = static_cast<std::uint8_t>(40.0f + white * 215.0f + 0.5f);
            b.SetPixel(x, y, {level, level, level, static_cast<std::uint8_t>(alpha * 255.0f + 0.5f)});
        }
    return b;
}

std::shared_ptr<Sprite> ShapeBitmaps::ToSprite(std::string name, const Bitmap& bitmap) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->pixelSize = {static_cast<float>(bitmap.Width()), static_cast<float>(bitmap.Height())};
    sprite->pixels.reserve(static_cast<std::size_t>(bitmap.Width()) * bitmap.Height());
    // Sprites keep their bottom row first.
    for (int y = bitmap.Height() - 1; y >= 0; --y)
        for (int x = 0; x < bitmap.Width(); ++x) sprite->pixels.push_back(bitmap.Pixel(x, y).ToColor());
    return sprite;
}

}  // namespace yc
