#include "engine/render/gl/MeshPass.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Frustum.h"
#include "engine/render/RenderLog.h"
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

Result<> MeshPass::Build() {
    // The plain variant draws most of the world; the one with every option checks that all of the code
    // builds on this driver, so a later variant can only fail for want of resources.
    constexpr unsigned kEverything = kTextured | kFog | kTwoSided;
    for (const unsigned bits : {unsigned{kFog}, kEverything}) {
        Result<std::unique_ptr<Variant>> built = BuildVariant(bits);
        if (!built) return Fail(built.Error());
        variants_[bits] = std::move(*built);
    }
    return {};
}

Result<std::unique_ptr<MeshPass::Variant>> MeshPass::BuildVariant(unsigned bits) {
    std::string defines;
    if (bits & kTextured) defines += "#define TEXTURED\n";
    if (bits & kFog) defines += "#define FOG\n";
    if (bits & kVertexFog) defines += "#define VERTEX_FOG\n";
    if (bits & kTwoSided) defines += "#define TWO_SIDED\n";
    auto v = std::make_unique<Variant>();
    if (Result<> built = v->program.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, defines); !built)
        return Fail(built.Error());
    const ShaderProgram& p = v->program;
    v->viewProjection = p.Uniform("uViewProjection");
    v->model = p.Uniform("uModel");
    v->normalMatrix = p.Uniform("uNormalMatrix");
    v->baseColor = p.Uniform("uBaseColor");
    v->lit = p.Uniform("uLit");
    v->toSun = p.Uniform("uToSun");
    v->sunColor = p.Uniform("uSunColor");
    v->ambient = p.Uniform("uAmbient");
    v->cameraPosition = p.Uniform("uCameraPosition");
    v->fogColor = p.Uniform("uFogColor");
    v->fog = p.Uniform("uFog");
    v->texture = p.Uniform("uTexture");
    p.Use();
    glUniform1i(v->texture, 0);
    return v;
}

// Wholly nearer than the fog's start: no fog, exactly. With triangles short against the distance to the
// draw's nearest point: per vertex, where blending a distance across a triangle is off by less than
// edge² / (8 × distance), and the fog's bend at its start and end line by at most a quarter of what one
// edge spans of it: with kVertexFogEdge about 1 % of the fog there, for every fog of ours. Otherwise (the
// ground under the camera, a long bank): per pixel.
unsigned MeshPass::FogFor(const Environment& env, float distance, float radius, float longestEdge) {
    if (distance + radius < env.fog.start) return 0;
    const float nearest = distance - radius;
    if (longestEdge >= 0 && nearest > 0 && longestEdge <= kVertexFogEdge * nearest) return kVertexFog;
    return kFog;
}

MeshPass::Variant* MeshPass::VariantFor(unsigned bits) {
    if (!variants_[bits] && !failed_[bits]) {
        Result<std::unique_ptr<Variant>> built = BuildVariant(bits);
        if (built) {
            variants_[bits] = std::move(*built);
        } else {
            failed_[bits] = true;
            RenderLog::WarningOnce(("meshes of one kind are not drawn: " + built.Error()).c_str());
        }
    }
    return variants_[bits].get();
}

void MeshPass::BeginPass(const CameraView& view, const Environment& env) {
    view_ = &view;
    env_ = &env;
    ++pass_;
    current_ = nullptr;
    boundTexture_ = 0;
    cullingOn_ = -1;
    lastDraw_ = nullptr;
    glActiveTexture(GL_TEXTURE0);
}

void MeshPass::UseVariant(Variant& v) {
    if (&v == current_) return;
    current_ = &v;
    v.program.Use();
    if (v.viewPass == pass_) return;
    v.viewPass = pass_;
    const CameraView& view = *view_;
    const Environment& env = *env_;
    glUniformMatrix4fv(v.viewProjection, 1, GL_FALSE, glm::value_ptr(view.ViewProjection()));
    const Vector3 toSun = -glm::normalize(env.sunDirection);
    glUniform3f(v.toSun, toSun.x, toSun.y, toSun.z);
    const float i = env.sunIntensity;
    glUniform3f(v.sunColor, env.sunColor.r * i, env.sunColor.g * i, env.sunColor.b * i);
    glUniform3f(v.ambient, env.ambient.r, env.ambient.g, env.ambient.b);
    glUniform3f(v.cameraPosition, view.position.x, view.position.y, view.position.z);
    glUniform3f(v.fogColor, env.fog.color.r, env.fog.color.g, env.fog.color.b);
    glUniform2f(v.fog, env.fog.end, 1.0f / std::max(env.fog.end - env.fog.start, 0.001f));
}

void MeshPass::DrawOpaque(const CameraView& view, const Environment& env, const DrawList& list, GpuResources& resources,
                          RenderStats& stats) {
    const auto& draws = list.Meshes();
    opaque_.clear();
    blended_.clear();
    if (draws.empty()) return;
    const Frustum frustum = Frustum::FromViewProjection(view.ViewProjection());
    for (std::uint32_t i = 0; i < draws.size(); ++i) {
        const GpuMesh* mesh = resources.FindMesh(draws[i].mesh);
        if (mesh) CollectVisible(frustum, view, env, list, i, *mesh, stats);  // else released or never uploaded
    }
    // Nearest first, so a software rasteriser shades each covered pixel about once; the depth test
    // throws away what lies behind. Equal distances keep the grouping by material and mesh.
    std::sort(opaque_.begin(), opaque_.end(), [&](const Visible& a, const Visible& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return OpaqueBefore(draws[a.draw], draws[b.draw]);
    });
    std::sort(blended_.begin(), blended_.end(),
              [](const Visible& a, const Visible& b) { return a.distance > b.distance; });

    BeginPass(view, env);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    ApplyBlend(BlendMode::Opaque);
    for (const Visible& v : opaque_)
        DrawOne(draws[v.draw], v, *resources.FindMesh(draws[v.draw].mesh), resources, stats);
}

void MeshPass::DrawBlended(const CameraView& view, const Environment& env, const DrawList& list,
                           GpuResources& resources, RenderStats& stats) {
    if (blended_.empty()) return;
    const auto& draws = list.Meshes();
    BeginPass(view, env);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    for (const Visible& v : blended_) {
        ApplyBlend(draws[v.draw].material.blend);
        DrawOne(draws[v.draw], v, *resources.FindMesh(draws[v.draw].mesh), resources, stats);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void MeshPass::CollectVisible(const Frustum& frustum, const CameraView& view, const Environment& env,
                              const DrawList& list, std::uint32_t draw, const GpuMesh& mesh, RenderStats& stats) {
    const MeshDraw& d = list.Meshes()[draw];
    const float scale = std::max(
        {glm::length(Vector3(d.model[0])), glm::length(Vector3(d.model[1])), glm::length(Vector3(d.model[2]))});
    auto& to = d.material.blend == BlendMode::Opaque ? opaque_ : blended_;
    const bool fogged = env.fog.enabled && d.material.fog;
    // longestEdge < 0: not known, so the fog is worked out per pixel.
    const auto consider = [&](std::int32_t part, const Vector3& localCentre, float localRadius, float longestEdge) {
        const Vector3 centre = Vector3(d.model * Vector4(localCentre, 1.0f));
        const float radius = localRadius * scale;
        if (!frustum.IntersectsSphere(centre, radius)) {
            ++stats.culledMeshes;
            return;
        }
        const float distance = glm::length(centre - view.position);
        to.push_back({draw, part, distance, fogged ? FogFor(env, distance, radius, longestEdge * scale) : 0u});
    };
    if (d.parts.empty()) {
        consider(-1, mesh.centre, mesh.radius, -1.0f);
        return;
    }
    for (std::size_t p = 0; p < d.parts.size(); ++p) {
        const Mesh::Part& part = d.parts[p];
        consider(static_cast<std::int32_t>(p), part.centre, part.radius, part.longestEdge);
    }
}

void MeshPass::DrawOne(const MeshDraw& draw, const Visible& visible, const GpuMesh& mesh, GpuResources& resources,
                       RenderStats& stats) {
    const std::int32_t part = visible.part;
    const Material& m = draw.material;
    const GLuint texture = resources.TextureId(m.texture, 0);
    const bool lit = m.shading == Shading::Lit;
    const unsigned bits = (texture ? kTextured : 0u) | visible.fog | (m.doubleSided && lit ? kTwoSided : 0u);
    Variant* v = VariantFor(bits);
    if (!v) return;
    UseVariant(*v);
    // Draws come sorted by these two, so most draws skip both calls.
    const int culling = m.doubleSided ? 0 : 1;
    if (culling != cullingOn_) {
        culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        cullingOn_ = culling;
    }
    if (texture && texture != boundTexture_) {
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture_ = texture;
    }
    // The parts of one mesh come one after another when they are near each other: set its state once.
    if (&draw != lastDraw_) {
        lastDraw_ = &draw;
        glUniformMatrix4fv(v->model, 1, GL_FALSE, glm::value_ptr(draw.model));
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
        glUniformMatrix3fv(v->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4f(v->baseColor, m.baseColor.r, m.baseColor.g, m.baseColor.b, m.baseColor.a);
        glUniform1f(v->lit, lit ? 1.0f : 0.0f);
        glBindVertexArray(mesh.vao);
    }
    GLsizei count = mesh.indexCount;
    std::uintptr_t offset = 0;
    if (part >= 0) {
        const Mesh::Part& p = draw.parts[static_cast<std::size_t>(part)];
        count = static_cast<GLsizei>(p.indexCount);
        offset = p.firstIndex * (mesh.indexType == GL_UNSIGNED_SHORT ? 2u : 4u);
    }
    glDrawElements(GL_TRIANGLES, count, mesh.indexType, reinterpret_cast<const void*>(offset));
    ++stats.drawCalls;
    stats.triangles += count / 3;
}

}  // namespace yc
