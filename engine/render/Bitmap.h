#pragma once
// RGBA pixels in memory, 8 bits a channel, rows top first. Textures are made from bitmaps that our own code
// paints; screenshots come back as bitmaps and go out as PNG.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/Color32.h"

namespace yc {

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Color32 fill = {0, 0, 0, 0});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // (x, y) from the top-left corner; both must be inside the bitmap.
    Color32 Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    void Fill(Color32 c);

    std::uint8_t* Row(int y) { return bytes_.data() + static_cast<std::size_t>(y) * width_ * 4; }
    const std::uint8_t* Row(int y) const { return bytes_.data() + static_cast<std::size_t>(y) * width_ * 4; }
    std::span<const std::uint8_t> Bytes() const { return bytes_; }
    std::span<std::uint8_t> MutableBytes() { return bytes_; }

    // GL reads the framebuffer bottom row first; this turns such pixels into top-first rows.
    void FlipRows();

    Result<> SavePng(const std::string& path) const;
    static Result<Bitmap> LoadPng(const std::string& path);

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace yc
