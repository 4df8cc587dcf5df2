#pragma once
// Draws a draw list's meshes in two steps, so the sky can go between them: the opaque ones nearest
// first, then the blended ones far to near over them and the sky.
//
// Each draw uses the smallest shader variant its material and the environment need (see kMeshVertex):
// the plain one, untextured with fog, is built with the pass; the others the first time a draw needs them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Environment.h"
#include "engine/render/RenderStats.h"
#include "engine/render/gl/GpuResources.h"
#include "engine/render/gl/ShaderProgram.h"

namespace yc {

class Frustum;

class MeshPass {
public:
    Result<> Build();
    void DrawOpaque(const CameraView& view, const Environment& env, const DrawList& list, GpuResources& resources,
                    RenderStats& stats);
    // The blended meshes of the list the last DrawOpaque was given.
    void DrawBlended(const CameraView& view, const Environment& env, const DrawList& list, GpuResources& resources,
                     RenderStats& stats);

private:
    struct Visible {
        std::uint32_t draw;
        std::int32_t part;  // of the draw's mesh; -1: the whole mesh
        float distance;     // from the camera, for ordering the draws
        unsigned fog;       // kFog, kVertexFog or 0 (none reaches it)
    };
    // One shader variant and where its uniforms are.
    struct Variant {
        ShaderProgram program;
        GLint viewProjection = -1, model = -1, normalMatrix = -1, baseColor = -1, lit = -1, toSun = -1, sunColor = -1,
              ambient = -1, cameraPosition = -1, fogColor = -1, fog = -1, texture = -1;
        std::uint32_t viewPass = 0;  // the pass whose view and light it holds; 0: none yet
    };
    enum VariantBit : unsigned { kTextured = 1, kFog = 2, kTwoSided = 4, kVertexFog = 8, kVariantCount = 16 };

    static constexpr float kVertexFogEdge = 0.04f;  // longest edge ÷ distance to the draw's nearest point

    static Result<std::unique_ptr<Variant>> BuildVariant(unsigned bits);
    // The fog bit a draw of this distance and bounding radius needs (metres); longestEdge < 0: not known.
    static unsigned FogFor(const Environment& env, float distance, float radius, float longestEdge);
    // The variant of these bits, built on first use; null when it does not build (said once in the log).
    Variant* VariantFor(unsigned bits);
    void BeginPass(const CameraView& view, const Environment& env);
    void UseVariant(Variant& variant);
    // Adds the draw's mesh, or each of its parts, that the frustum does not rule out.
    void CollectVisible(const Frustum& frustum, const CameraView& view, const Environment& env, const DrawList& list,
                        std::uint32_t draw, const GpuMesh& mesh, RenderStats& stats);
    void DrawOne(const MeshDraw& draw, const Visible& visible, const GpuMesh& mesh, GpuResources& resources,
                 RenderStats& stats);

    std::array<std::unique_ptr<Variant>, kVariantCount> variants_;
    std::array<bool, kVariantCount> failed_{};
    // What this pass draws with: its view and light, set on each variant when it is first used in the pass.
    const CameraView* view_ = nullptr;
    const Environment* env_ = nullptr;
    std::uint32_t pass_ = 0;
    Variant* current_ = nullptr;
    GLuint boundTexture_ = 0;
    int cullingOn_ = -1;                  // unknown at the start of a pass
    const MeshDraw* lastDraw_ = nullptr;  // whose model and colour the current variant holds
    std::vector<Visible> opaque_, blended_;
};

}  // namespace yc
