#include "tools/icon/IconPainter.h"

#include <algorithm>
#include <cmath>

#include "game/assets/MeshTarget.h"

namespace yc {

namespace {

// Unit-square coordinates, x right and y down, as the bitmap's rows run.
struct Point {
    float x, y;
};

constexpr int kSamplesPerAxis = 4;  // 16 samples a pixel: smooth edges at 16 px, still quick at 512
constexpr float kTileInset = 0.03f;
constexpr float kTileCorner = 0.18f;
constexpr float kHorizon = 0.70f;
constexpr Point kTargetCentre{0.44f, 0.54f};
constexpr float kTargetRadius = 0.35f;
constexpr Point kArrowIn{0.46f, 0.52f};  // where the shaft leaves the gold
constexpr Point kArrowTail{0.88f, 0.12f};
constexpr float kShaftHalfWidth = 0.022f;

constexpr Color kSkyTop{0.36f, 0.62f, 0.90f, 1};
constexpr Color kSkyLow{0.72f, 0.86f, 0.97f, 1};
constexpr Color kMeadow{0.33f, 0.60f, 0.24f, 1};
constexpr Color kMeadowLow{0.20f, 0.44f, 0.16f, 1};
constexpr Color kRim{0.25f, 0.17f, 0.10f, 1};
constexpr Color kShaft{0.62f, 0.43f, 0.24f, 1};
constexpr Color kShaftEdge{0.30f, 0.20f, 0.11f, 1};
constexpr Color kVane{0.88f, 0.12f, 0.14f, 1};
constexpr Color kNock{0.10f, 0.10f, 0.10f, 1};

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float Length(Point p) { return std::sqrt(p.x * p.x + p.y * p.y); }

// Signed distance to the rounded tile: negative inside.
float TileDistance(Point p) {
    const float half = 0.5f - kTileInset, inner = half - kTileCorner;
    const Point q{std::max(std::abs(p.x - 0.5f) - inner, 0.0f), std::max(std::abs(p.y - 0.5f) - inner, 0.0f)};
    return Length(q) - kTileCorner;
}

float SegmentDistance(Point p, Point a, Point b) {
    const Point ab{b.x - a.x, b.y - a.y}, ap{p.x - a.x, p.y - a.y};
    const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    return Length({ap.x - ab.x * t, ap.y - ab.y * t});
}

float Cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool InTriangle(Point p, Point a, Point b, Point c) {
    const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

// A point along the shaft (0 where it leaves the target, 1 at the tail), pushed sideways.
Point Along(float t, float side) {
    const Point d{kArrowTail.x - kArrowIn.x, kArrowTail.y - kArrowIn.y};
    const float len = Length(d);
    const Point n{-d.y / len, d.x / len};
    return {kArrowIn.x + d.x * t + n.x * side, kArrowIn.y + d.y * t + n.y * side};
}

// The colour of the drawing at one point, alpha 0 outside the tile.
Color Sample(Point p) {
    if (TileDistance(p) > 0) return Color::Clear();
    Color c = p.y < kHorizon ? Mix(kSkyTop, kSkyLow, p.y / kHorizon)
                             : Mix(kMeadow, kMeadowLow, (p.y - kHorizon) / (1.0f - kHorizon));

    // The face: ten rings of the game's own colours, a thin line between the two of a colour.
    const float r = Length({p.x - kTargetCentre.x, p.y - kTargetCentre.y}) / kTargetRadius;
    if (r <= 1.06f) c = kRim;
    if (r <= 1.0f) {
        const int score = std::clamp(10 - static_cast<int>(r * 10.0f), 1, 10);
        c = MeshTarget::RingColor(score);
        const float edge = static_cast<float>(11 - score) / 10.0f - r;
        if (score != 10 && edge < 0.012f)
            c = Mix(c, score == 3 || score == 4 ? Color{0.55f, 0.55f, 0.55f, 1} : kRim, 0.6f);
    }

    // The arrow: vanes behind the shaft, the shaft with a dark edge, the nock at the tail.
    for (const float side : {1.0f, -1.0f})
        if (InTriangle(p, Along(0.70f, 0), Along(0.86f, side * 0.085f), Along(0.97f, side * 0.085f)) ||
            InTriangle(p, Along(0.70f, 0), Along(0.97f, side * 0.085f), Along(0.97f, 0)))
            c = kVane;
    const float shaft = SegmentDistance(p, kArrowIn, Along(0.98f, 0));
    if (shaft < kShaftHalfWidth) c = shaft < kShaftHalfWidth * 0.55f ? kShaft : kShaftEdge;
    if (SegmentDistance(p, Along(0.98f, 0), Along(1.0f, 0)) < kShaftHalfWidth * 1.2f) c = kNock;
    return c;
}

}  // namespace

Bitmap IconPainter::Paint(int sizePx) {
    const int size = std::max(sizePx, 1);
    Bitmap bitmap(size, size);
    const float step = 1.0f / static_cast<float>(size * kSamplesPerAxis);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Averaged with premultiplied alpha, so the tile's edge does not darken into its clear surround.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamplesPerAxis; ++sy)
                for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
                    const Point p{(static_cast<float>(x * kSamplesPerAxis + sx) + 0.5f) * step,
                                  (static_cast<float>(y * kSamplesPerAxis + sy) + 0.5f) * step};
                    const Color c = Sample(p);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            const Color mean =
                a > 0 ? Color{r / a, g / a, b / a, a / (kSamplesPerAxis * kSamplesPerAxis)} : Color::Clear();
            bitmap.SetPixel(x, y, Color32::From(mean));
        }
    return bitmap;
}

}  // namespace yc
