#pragma once
// How a mesh is shaded. Plain data, compared by value: the renderer groups draws with equal materials.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/TextureHandle.h"

namespace yc {

enum class Shading : std::uint8_t {
    Lit,    // base colour × vertex colour × texture, lit by the sun and the ambient light
    Unlit,  // base colour × vertex colour × texture as it is
};

enum class BlendMode : std::uint8_t {
    Opaque,    // writes depth, drawn first, sorted by material
    Alpha,     // drawn after the opaque world, far to near, without writing depth
    Additive,  // as Alpha, but adds light (sparks, glows)
};

struct Material {
    Shading shading = Shading::Lit;
    Color baseColor = Color::White();
    TextureHandle texture{};  // null: plain white
    BlendMode blend = BlendMode::Opaque;
    bool doubleSided = false;  // draw back faces too (thin flat things: flags, leaves)
    bool fog = true;           // fades into the environment's fog with distance

    bool operator==(const Material&) const = default;
};

}  // namespace yc
