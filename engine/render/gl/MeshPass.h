#pragma once
// Draws a draw list's meshes in two steps, so the sky can go between them: the opaque ones nearest
// first, then the blended ones far to near over them and the sky.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Environment.h"
#include "engine/render/RenderStats.h"
#include "engine/render/gl/GpuResources.h"
#include "engine/render/gl/ShaderProgram.h"

namespace yc {

class MeshPass {
public:
    [[nodiscard]] bool Build(std::string& whyNot);
    void DrawOpaque(const CameraView& view, const Environment& env, const DrawList& list, GpuResources& resources,
                    RenderStats& stats);
    // The blended meshes of the list the last DrawOpaque was given.
    void DrawBlended(const CameraView& view, const Environment& env, const DrawList& list, GpuResources& resources,
                     RenderStats& stats);

private:
    struct Visible {
        std::uint32_t draw;
        float distance;  // from the camera, for ordering the draws
    };
    void SetFrameUniforms(const CameraView& view, const Environment& env);
    void DrawOne(const MeshDraw& draw, const GpuMesh& mesh, GpuResources& resources, RenderStats& stats);

    ShaderProgram program_;
    GLint viewProjection_ = -1, model_ = -1, normalMatrix_ = -1, baseColor_ = -1, lit_ = -1, toSun_ = -1,
          sunColor_ = -1, ambient_ = -1, cameraPosition_ = -1, fogColor_ = -1, fog_ = -1, texture_ = -1;
    bool fogEnabled_ = false;
    float fogStart_ = 0, fogEnd_ = 0;
    GLuint boundTexture_ = 0;
    int cullingOn_ = -1;  // unknown at the start of a pass
    std::vector<Visible> opaque_, blended_;
};

}  // namespace yc
