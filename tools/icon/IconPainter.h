#pragma once
// The game's icon, painted in code: a target on a meadow under the sky, with an arrow in
// the gold. Shapes are described once in a unit square and sampled for each size, so
// every size is a fresh drawing, sharp and anti-aliased, not a scaled copy.
#include "engine/render/Bitmap.h"

namespace yc {

class IconPainter {
public:
    // The sizes desktops look for in the hicolor icon theme, in pixels.
    static constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

    // A square icon of sizePx pixels (at least 1), transparent outside its rounded tile.
    static Bitmap Paint(int sizePx);
};

}  // namespace yc
