#pragma once
// A picture for images and the immediate-mode GUI. The project ships no image files:
// a sprite either carries its own pixels or names a procedural kind that the
// renderer knows how to draw (a plain quad, a disc, a ring...). Sprites are shared
// by the widgets that show them, so they travel as shared_ptr.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace yc {

struct Sprite {
    std::string name;
    // Intrinsic size in pixels, for preserveAspect and native-size layout; zero when it has none.
    Vector2 pixelSize{0, 0};
    // What the renderer draws when there are no pixels. 0 is a plain white quad; the other
    // ids are agreed between the content code and the renderer.
    std::uint32_t proceduralKind = 0;
    // Optional pixel data, pixelSize.x × pixelSize.y, bottom row first. Empty for procedural sprites.
    std::vector<Color> pixels;

    static std::shared_ptr<Sprite> Procedural(std::string name, std::uint32_t kind, Vector2 pixelSize = {0, 0}) {
        auto s = std::make_shared<Sprite>();
        s->name = std::move(name);
        s->proceduralKind = kind;
        s->pixelSize = pixelSize;
        return s;
    }
};

}  // namespace yc
