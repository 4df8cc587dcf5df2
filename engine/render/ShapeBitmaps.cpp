#include "engine/render/ShapeBitmaps.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace yc {

namespace {
// coverage(x, y) is the signed distance in pixels inside the shape from the centre-relative point, y down;
// shade(x, y) the pixel's grey, 0..1 (rims and lighting).
template <class Coverage, class Shade>
Bitmap PaintShaded(Coverage coverage, Shade shade) {
    constexpr int n = ShapeBitmaps::kSizePx;
    Bitmap b(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float px = static_cast<float>(x) + 0.5f - n * 0.5f;
            const float py = static_cast<float>(y) + 0.5f - n * 0.5f;
            const float a = Mathf::Clamp01(coverage(px, py) + 0.5f);
            const auto v = static_cast<std::uint8_t>(Mathf::Clamp01(shade(px, py)) * 255.0f + 0.5f);
            b.SetPixel(x, y, {v, v, v, static_cast<std::uint8_t>(a * 255.0f + 0.5f)});
        }
    return b;
}
template <class Coverage>
Bitmap Paint(Coverage coverage) {
    return PaintShaded(coverage, [](float, float) { return 1.0f; });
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

float Circle(float x, float y, float cx, float cy, float r) { return r - std::hypot(x - cx, y - cy); }

// Inside a band between two radii round (cx, cy).
float Band(float x, float y, float cx, float cy, float outer, float inner) {
    const float d = std::hypot(x - cx, y - cy);
    return std::min(outer - d, d - inner);
}

// Inside a triangle a, b, c given clockwise on the screen (y down): the nearest of its edges' half planes.
float Triangle(float x, float y, Vector2 a, Vector2 b, Vector2 c) {
    const auto edge = [&](Vector2 p, Vector2 q) {
        const Vector2 d = q - p;
        return ((x - p.x) * d.y - (y - p.y) * d.x) / std::hypot(d.x, d.y);
    };
    return std::min({edge(a, b), edge(b, c), edge(c, a)});
}

// Head and shoulders centred at cx, s times the profile icon's size.
float Person(float x, float y, float cx, float s) {
    const float head = Circle(x, y, cx, -10 * s, 8.5f * s);
    const float body = std::min(RoundedBox(x, y, cx, 18 * s, 15 * s, 12 * s, 10 * s), 26 * s - y);
    return std::max(head, body);
}

// The button's and the card's face: a rounded box filling the square, corners of the slicing size.
float Face(float x, float y) {
    constexpr float half = ShapeBitmaps::kSizePx * 0.5f - 0.5f;
    return RoundedBox(x, y, 0, 0, half, half, ShapeBitmaps::kCornerPx - 2.0f);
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
    constexpr float rim = 2.5f;  // pixels of dark edge inside the outline
    return PaintShaded(inside, [&](float x, float y) {
        const float white = Mathf::Clamp01(inside(x, y) - rim + 0.5f);
        return (40.0f + white * 215.0f) / 255.0f;
    });
}

Bitmap ShapeBitmaps::ButtonFace() {
    constexpr float rim = 3.0f;  // pixels of darker edge inside the outline
    return PaintShaded(Face, [](float x, float y) {
        const float inside = Mathf::Clamp01(Face(x, y) - rim + 0.5f);
        // Lit from above: the face runs from full at the top to a little darker at the bottom.
        const float face = 1.0f - 0.14f * (y / kSizePx + 0.5f);
        return 0.55f + inside * (face - 0.55f);
    });
}

Bitmap ShapeBitmaps::RoundedCard() { return Paint(Face); }

Bitmap ShapeBitmaps::FocusFrame() {
    constexpr float darkOut = 1.5f, white = 3.5f, darkIn = 2.0f;  // pixels, from the outer edge in
    return PaintShaded([](float x, float y) { return std::min(Face(x, y), darkOut + white + darkIn - Face(x, y)); },
                       [](float x, float y) {
                           const float d = Face(x, y);
                           return 0.05f + 0.95f * Mathf::Clamp01(std::min(d - darkOut, darkOut + white - d) + 0.5f);
                       });
}

Bitmap ShapeBitmaps::TargetIcon() {
    return Paint([](float x, float y) {
        return std::max({Band(x, y, 0, 0, 28, 23), Band(x, y, 0, 0, 17.5f, 12.5f), Circle(x, y, 0, 0, 7)});
    });
}

Bitmap ShapeBitmaps::StopwatchIcon() {
    return Paint([](float x, float y) {
        const float dial = Band(x, y, 0, 5, 24, 19);
        const float hand = std::max(Capsule(x, y, 0, 5, 0, -8, 2.6f), Capsule(x, y, 0, 5, 8, 10, 2.6f));
        const float crown = std::max(RoundedBox(x, y, 0, -26, 6, 3.5f, 1.5f), Capsule(x, y, 0, -23, 0, -18, 2.6f));
        return std::max({dial, hand, crown});
    });
}

Bitmap ShapeBitmaps::DistanceIcon() {
    return Paint([](float x, float y) {
        const float shaft = Capsule(x, y, -22, 0, 14, 0, 2.6f);
        const float head = Triangle(x, y, {29, 0}, {11, -11}, {11, 11});
        float fletch = -1e9f;
        for (const float back : {-23.0f, -15.0f})
            for (const float side : {-9.0f, 9.0f})
                fletch = std::max(fletch, Capsule(x, y, back, 0, back - 7, side, 2.2f));
        return std::max({shaft, head, fletch});
    });
}

Bitmap ShapeBitmaps::TwoPlayersIcon() {
    return Paint([](float x, float y) { return std::max(Person(x, y, -12, 0.8f), Person(x, y, 12, 0.8f)); });
}

Bitmap ShapeBitmaps::ProfileIcon() {
    return Paint([](float x, float y) { return Person(x, y, 0, 1.0f); });
}

Bitmap ShapeBitmaps::ShopIcon() {
    return Paint([](float x, float y) {
        const float bag = RoundedBox(x, y, 0, 9, 22, 17, 5);
        const float handle = std::min(Band(x, y, 0, -8, 12.5f, 8), -7.0f - y);
        return std::max(bag, handle);
    });
}

Bitmap ShapeBitmaps::SettingsIcon() {
    return Paint([](float x, float y) {
        float gear = Circle(x, y, 0, 0, 19);
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * Mathf::PI / 4.0f;
            const float u = x * std::cos(a) + y * std::sin(a), v = -x * std::sin(a) + y * std::cos(a);
            gear = std::max(gear, RoundedBox(u, v, 22, 0, 6, 5, 2));
        }
        return std::min(gear, -Circle(x, y, 0, 0, 8));
    });
}

Bitmap ShapeBitmaps::PauseIcon() {
    return Paint([](float x, float y) {
        return std::max(RoundedBox(x, y, -10, 0, 6, 21, 2.5f), RoundedBox(x, y, 10, 0, 6, 21, 2.5f));
    });
}

Bitmap ShapeBitmaps::ViewIcon() {
    return Paint([](float x, float y) {
        const float lens = std::min(Circle(x, y, 0, 22, 37), Circle(x, y, 0, -22, 37));
        return std::max(std::min(lens, 4.5f - lens), Circle(x, y, 0, 0, 9));
    });
}

Bitmap ShapeBitmaps::LockIcon() {
    return Paint([](float x, float y) {
        const float body = RoundedBox(x, y, 0, 10, 17, 13, 4);
        const float shackle =
            std::max({std::min(Band(x, y, 0, -6, 13, 8), -6.0f - y), Capsule(x, y, -10.5f, -6, -10.5f, 0, 2.5f),
                      Capsule(x, y, 10.5f, -6, 10.5f, 0, 2.5f)});
        const float keyhole = std::max(Circle(x, y, 0, 8, 4), Capsule(x, y, 0, 8, 0, 15, 2));
        return std::max(std::min(body, -keyhole), shackle);
    });
}

Bitmap ShapeBitmaps::CoinIcon() {
    return Paint([](float x, float y) {
        const float face = std::min(Circle(x, y, 0, 0, 17), -Capsule(x, y, 0, -8, 0, 8, 2.5f));  // a slot struck in
        return std::max(Band(x, y, 0, 0, 27, 22), face);
    });
}

Bitmap ShapeBitmaps::GiftIcon() {
    return Paint([](float x, float y) {
        const float parcel = std::max(RoundedBox(x, y, 0, 12, 21, 14, 3), RoundedBox(x, y, 0, -6, 25, 5, 2));
        const float tied = std::min(parcel, std::abs(x) - 2.2f);  // the ribbon is a clear line down the middle
        const float bow = std::min(std::max(Band(x, y, -8, -17, 7, 3.5f), Band(x, y, 8, -17, 7, 3.5f)), -11.0f - y);
        return std::max(tied, bow);
    });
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
