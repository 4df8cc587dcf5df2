#include "engine/render/gl/MeshPass.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Frustum.h"
#include "engine/render/gl/ShaderSources.h"

namespace yc {
namespace {

// Opaque draws in this order change the fewest states: culling, texture, then the mesh's buffers.
bool OpaqueBefore(const MeshDraw& a, const MeshDraw& b) {
    const Material& x = a.material;
    const Material& y = b.material;
    if (x.doubleSided != y.doubleSided) return !x.doubleSided;
    if (x.texture.index != y.texture.index) return x.texture.index < y.texture.index;
    if (x.shading != y.shading) return x.shading < y.shading;
    return a.mesh.index < b.mesh.index;
}

void ApplyBlend(BlendMode blend) {
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // Alpha is accumulated so the framebuffer stays opaque (screenshots keep their alpha at one).
    if (blend == BlendMode::Additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

}  // namespace

bool MeshPass::Build(std::string& whyNot) {
    if (!program_.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, whyNot)) return false;
    viewProjection_ = program_.Uniform("uViewProjection");
    model_ = program_.Uniform("uModel");
    normalMatrix_ = program_.Uniform("uNormalMatrix");
    baseColor_ = program_.Uniform("uBaseColor");
    lit_ = program_.Uniform("uLit");
    toSun_ = program_.Uniform("uToSun");
    sunColor_ = program_.Uniform("uSunColor");
    ambient_ = program_.Uniform("uAmbient");
    cameraPosition_ = program_.Uniform("uCameraPosition");
    fogColor_ = program_.Uniform("uFogColor");
    fog_ = program_.Uniform("uFog");
    texture_ = program_.Uniform("uTexture");
    return true;
}

void MeshPass::SetFrameUniforms(const CameraView& view, const Environment& env) {
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.ViewProjection()));
    const Vector3 toSun = -glm::normalize(env.sunDirection);
    glUniform3f(toSun_, toSun.x, toSun.y, toSun.z);
    const float i = env.sunIntensity;
    glUniform3f(sunColor_, env.sunColor.r * i, env.sunColor.g * i, env.sunColor.b * i);
    glUniform3f(ambient_, env.ambient.r, env.ambient.g, env.ambient.b);
    glUniform3f(cameraPosition_, view.position.x, view.position.y, view.position.z);
    glUniform3f(fogColor_, env.fog.color.r, env.fog.color.g, env.fog.color.b);
    fogEnabled_ = env.fog.enabled;
    fogStart_ = env.fog.start;
    fogEnd_ = env.fog.end;
    boundTexture_ = 0;
    cullingOn_ = -1;
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
}

void MeshPass::DrawOpaque(const CameraView& view, const Environment& env, const DrawList& list, GpuResources& resources,
                          RenderStats& stats) {
    const auto& draws = list.Meshes();
    opaque_.clear();
    blended_.clear();
    if (draws.empty()) return;
    const Frustum frustum = Frustum::FromViewProjection(view.ViewProjection());
    for (std::uint32_t i = 0; i < draws.size(); ++i) {
        const MeshDraw& d = draws[i];
        const GpuMesh* mesh = resources.FindMesh(d.mesh);
        if (!mesh) continue;  // released or never uploaded: nothing to draw
        const Vector3 centre = Vector3(d.model * Vector4(mesh->centre, 1.0f));
        const float scale = std::max(
            {glm::length(Vector3(d.model[0])), glm::length(Vector3(d.model[1])), glm::length(Vector3(d.model[2]))});
        if (!frustum.IntersectsSphere(centre, mesh->radius * scale)) {
            ++stats.culledMeshes;
            continue;
        }
        const Visible v{i, glm::length(centre - view.position)};
        (d.material.blend == BlendMode::Opaque ? opaque_ : blended_).push_back(v);
    }
    // Nearest first, so a software rasteriser shades each covered pixel about once; the depth test
    // throws away what lies behind. Equal distances keep the grouping by material and mesh.
    std::sort(opaque_.begin(), opaque_.end(), [&](const Visible& a, const Visible& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return OpaqueBefore(draws[a.draw], draws[b.draw]);
    });
    std::sort(blended_.begin(), blended_.end(),
              [](const Visible& a, const Visible& b) { return a.distance > b.distance; });

    SetFrameUniforms(view, env);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    ApplyBlend(BlendMode::Opaque);
    for (const Visible& v : opaque_) DrawOne(draws[v.draw], *resources.FindMesh(draws[v.draw].mesh), resources, stats);
}

void MeshPass::DrawBlended(const CameraView& view, const Environment& env, const DrawList& list,
                           GpuResources& resources, RenderStats& stats) {
    if (blended_.empty()) return;
    const auto& draws = list.Meshes();
    SetFrameUniforms(view, env);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    for (const Visible& v : blended_) {
        ApplyBlend(draws[v.draw].material.blend);
        DrawOne(draws[v.draw], *resources.FindMesh(draws[v.draw].mesh), resources, stats);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void MeshPass::DrawOne(const MeshDraw& draw, const GpuMesh& mesh, GpuResources& resources, RenderStats& stats) {
    const Material& m = draw.material;
    // Draws come sorted by these two, so most draws skip both calls.
    const int culling = m.doubleSided ? 0 : 1;
    if (culling != cullingOn_) {
        culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        cullingOn_ = culling;
    }
    const GLuint texture = resources.TextureId(m.texture, resources.White());
    if (texture != boundTexture_) {
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture_ = texture;
    }
    glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(draw.model));
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
    glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(baseColor_, m.baseColor.r, m.baseColor.g, m.baseColor.b, m.baseColor.a);
    glUniform1f(lit_, m.shading == Shading::Lit ? 1.0f : 0.0f);
    glUniform3f(fog_, fogStart_, fogEnd_, fogEnabled_ && m.fog ? 1.0f : 0.0f);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr);
    ++stats.drawCalls;
    stats.triangles += mesh.indexCount / 3;
}

}  // namespace yc
