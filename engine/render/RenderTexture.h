#pragma once
// A picture drawn off screen: a colour and a depth buffer of a fixed size that GL draws into instead of
// the window while it is bound, read back as a bitmap. Made, drawn into and read on the thread whose GL
// context is current; the window's own framebuffer is bound again by Unbind.
#include <optional>

#include "engine/render/Bitmap.h"

namespace yc {

class RenderTexture {
public:
    // Null when the driver cannot make a complete target of that size.
    static std::optional<RenderTexture> Create(int widthPx, int heightPx);
    ~RenderTexture();
    RenderTexture(RenderTexture&& other) noexcept;
    RenderTexture& operator=(RenderTexture&&) = delete;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Draws go here until Unbind.
    void Bind() const;
    static void Unbind();
    // What was drawn, rows top first.
    Bitmap Read() const;

private:
    RenderTexture(int width, int height, unsigned framebuffer, unsigned colour, unsigned depth);
    int width_, height_;
    unsigned framebuffer_, colour_, depth_;
};

}  // namespace yc
