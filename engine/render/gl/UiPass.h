#pragma once
// Draws a UI batch over the whole window: no depth, alpha blended, one draw call per batch command.
#include <string>

#include "engine/core/Result.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderStats.h"
#include "engine/render/UiBatch.h"
#include "engine/render/gl/GpuResources.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/StreamBuffer.h"

namespace yc {

class UiPass {
public:
    UiPass();
    Result<> Build();
    void Draw(const UiBatch& batch, GlyphAtlas* atlas, int widthPx, int heightPx, GpuResources& resources,
              RenderStats& stats);

private:
    ShaderProgram program_;
    GLint screenSize_ = -1, texture_ = -1, coverage_ = -1;
    StreamBuffer buffer_;
};

}  // namespace yc
