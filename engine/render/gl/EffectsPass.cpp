/*
 * Turns a draw list into effect triangles on the CPU, streams them into one buffer and draws them
 * command by command with one shader. Build has to succeed before Draw, since it makes the program
 * and looks up the uniforms Draw sets.
 */
#include "engine/render/gl/EffectsPass.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/ShaderSources.h"

namespace yc {

EffectsPass::EffectsPass()
    : buffer_(sizeof(EffectVertex), {{0, 3, GL_FLOAT, false, offsetof(EffectVertex, position)},
                                     {1, 2, GL_FLOAT, false, offsetof(EffectVertex, uv)},
                                     {2, 4, GL_UNSIGNED_BYTE, true, offsetof(EffectVertex, color)}}) {}

Result<> EffectsPass::Build() {
    if (Result<> built = program_.Build("effects", shaders::kEffectVertex, shaders::kTexturedFragment); !built)
        return built;
    viewProjection_ = program_.Uniform("uViewProjection");
    texture_ = program_.Uniform("uTexture");
    return {};
}

void EffectsPass::Draw(const CameraView& view, const DrawList& list, GpuResources& resources, RenderStats& stats) {
    geometry_.Build(view, list);
    // Leaves before any GL state is touched.
    if (geometry_.Commands().empty()) return;
    const auto& vertices = geometry_.Vertices();
    buffer_.Fill(vertices.data(), vertices.size() * sizeof(EffectVertex), geometry_.Indices().data(),
                 geometry_.Indices().size());
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.ViewProjection()));
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Effects are tested against the depth already there but leave none, so they do not hide one
    // another; command order decides what lies on top.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    for (const EffectCommand& c : geometry_.Commands()) {
        if (c.indexCount == 0) continue;
        if (c.blend == BlendMode::Additive) {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            // Alpha builds up as coverage: 0.5 over 0.5 gives 0.75. The additive case leaves the
            // target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        glBindTexture(GL_TEXTURE_2D, resources.TextureId(c.texture, resources.White()));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(c.firstIndex) * 4));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(c.indexCount / 3);
    }
    // A depth clear obeys this mask too, so leaving it off would keep later clears from working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace yc
