#pragma once
// Draws lines, sprites and particles after the meshes: depth tested against the world, not writing depth.
#include <string>

#include "engine/core/Result.h"
#include "engine/render/EffectGeometry.h"
#include "engine/render/RenderStats.h"
#include "engine/render/gl/GpuResources.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/StreamBuffer.h"

namespace yc {

class EffectsPass {
public:
    EffectsPass();
    Result<> Build();
    void Draw(const CameraView& view, const DrawList& list, GpuResources& resources, RenderStats& stats);

private:
    ShaderProgram program_;
    GLint viewProjection_ = -1, texture_ = -1;
    StreamBuffer buffer_;
    EffectGeometry geometry_;
};

}  // namespace yc
