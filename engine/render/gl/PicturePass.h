#pragma once
// Keeps a copy of the window's picture in a texture and puts it back, pixel for pixel: a frame whose world
// is the same as the last one's shows the kept picture instead of drawing the world again.
#include "engine/render/RenderStats.h"
#include "engine/render/gl/ShaderProgram.h"

namespace yc {

class PicturePass {
public:
    PicturePass() = default;
    ~PicturePass();
    PicturePass(const PicturePass&) = delete;
    PicturePass& operator=(const PicturePass&) = delete;

    // Copies the window's back buffer, widthPx by heightPx from its bottom-left corner, into the texture;
    // false when it keeps nothing. Its program and texture are made on the first call: a run that never
    // stands still pays neither for them nor for their memory.
    bool Keep(int widthPx, int heightPx);
    // Draws the kept picture over the window as it was; false (drawing nothing) when none of this size is kept.
    bool Show(int widthPx, int heightPx, RenderStats& stats) const;

private:
    bool Build();

    ShaderProgram program_;
    bool built_ = false, failed_ = false;
    GLuint texture_ = 0, emptyVao_ = 0;
    int textureWidth_ = 0, textureHeight_ = 0;  // the texture's storage
    int keptWidth_ = 0, keptHeight_ = 0;        // what it holds; 0 when nothing
};

}  // namespace yc
