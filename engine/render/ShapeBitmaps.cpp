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

}  // namespace yc
