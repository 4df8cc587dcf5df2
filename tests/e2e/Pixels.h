#pragma once
// Reading screenshots as a player looks at them: how many pixels of a region have a colour.
#include <functional>

#include "engine/render/Bitmap.h"

namespace yc::test {

struct Box {
    int x0, y0, x1, y1;  // pixels from the top left, x1 and y1 excluded
};

inline int Count(const Bitmap& b, Box box, const std::function<bool(Color)>& want) {
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) n += want(b.Pixel(x, y).ToColor());
    return n;
}

}  // namespace yc::test
