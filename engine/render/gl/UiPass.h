#pragma once
// Draws a UI batch over the whole window: no depth, alpha blended, one draw call per batch command (or
// per part of one). A batch may be drawn in parts, the window copied between them: Begin, DrawRange as
// often as needed, End.
#include <cstdint>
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
    // Uploads the batch and sets up drawing it; false when there is nothing to draw.
    bool Begin(const UiBatch& batch, GlyphAtlas* atlas, int widthPx, int heightPx, GpuResources& resources);
    // Draws the batch's triangles with indices from firstIndex up to (not including) endIndex.
    void DrawRange(const UiBatch& batch, std::uint32_t firstIndex, std::uint32_t endIndex, GpuResources& resources,
                   RenderStats& stats);
    void End();

private:
    ShaderProgram program_;
    GLuint atlasId_ = 0;
    int heightPx_ = 0;
    bool coverageAtlas_ = false;  // the batch's untextured quads sample the glyph atlas
    int coverage_ = -1;           // what uCoverage holds: unknown yet
    GLint screenSize_ = -1, texture_ = -1, coverageUniform_ = -1;
    StreamBuffer buffer_;
};

}  // namespace yc
