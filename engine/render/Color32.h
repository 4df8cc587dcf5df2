#pragma once
// An 8-bit-per-channel colour, the layout of pixels in a Bitmap and of colours sent to the GPU.
#include <cstdint>

#include "engine/core/Math.h"

namespace yc {

struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    bool operator==(const Color32&) const = default;

    static Color32 From(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    // Bytes in memory order r, g, b, a — the order GL reads with GL_RGBA / GL_UNSIGNED_BYTE.
    std::uint32_t Packed() const {
        return std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16) | (std::uint32_t(a) << 24);
    }

private:
    static std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
};

}  // namespace yc
