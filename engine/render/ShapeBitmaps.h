#pragma once
// White shapes on a clear square, painted in code, for sprites and UI images: a ring, a cross hair and
// an open hand. Each has a one-pixel soft edge so it stays smooth when drawn small.
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/ui/Sprite.h"

namespace yc {

class ShapeBitmaps {
public:
    static constexpr int kSizePx = 64;
    static Bitmap Ring();
    // Four bars with a gap in the middle and a centre dot.
    static Bitmap Cross();
    // A raised open hand, palm out ("wait"): white, with a dark rim so it reads on sky and on grass.
    static Bitmap Hand();

    // The bitmap as a UI sprite that carries its own pixels.
    static std::shared_ptr<Sprite> ToSprite(std::string name, const Bitmap& bitmap);
};

}  // namespace yc
