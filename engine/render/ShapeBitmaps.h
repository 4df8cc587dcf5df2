#pragma once
// White shapes on a clear square, painted in code, for sprites and UI images: a ring and a cross hair.
// Each has a one-pixel soft edge so it stays smooth when drawn small.
#include "engine/render/Bitmap.h"

namespace yc {

class ShapeBitmaps {
public:
    static constexpr int kSizePx = 64;
    static Bitmap Ring();
    // Four bars with a gap in the middle and a centre dot.
    static Bitmap Cross();
};

}  // namespace yc
