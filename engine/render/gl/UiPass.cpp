/*
 * Draws a batch of UI triangles over the window, blended and without depth. Begin uploads the
 * whole batch and sets the GL state, DrawRange issues the part of each command that falls in an
 * index range, and End turns blending off and depth writes back on. DrawRange relies on the
 * buffers, program, atlas texture and window height Begin left behind, so it needs a Begin that
 * returned true for the same batch.
 */
#include "engine/render/gl/UiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/gl/ShaderSources.h"

namespace yc {

// Locations match kUiVertex; the colour's four bytes are normalized, so 255 reaches the shader as
// 1.0.
UiPass::UiPass()
    : buffer_(sizeof(UiVertex), {{0, 2, GL_FLOAT, false, offsetof(UiVertex, position)},
                                 {1, 2, GL_FLOAT, false, offsetof(UiVertex, uv)},
                                 {2, 4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, color)}}) {}

Result<> UiPass::Build() {
    if (Result<> built = program_.Build("ui", shaders::kUiVertex, shaders::kUiFragment); !built) return built;
    screenSize_ = program_.Uniform("uScreenSize");
    texture_ = program_.Uniform("uTexture");
    coverageUniform_ = program_.Uniform("uCoverage");
    return {};
}

bool UiPass::Begin(const UiBatch& batch, GlyphAtlas* atlas, int widthPx, int heightPx, GpuResources& resources) {
    if (batch.Commands().empty() || widthPx <= 0 || heightPx <= 0) return false;
    // Bring the atlas up to date before drawing: text added this frame may have rendered new glyphs.
    atlasId_ = atlas ? resources.Atlas(*atlas) : resources.White();
    coverageAtlas_ = atlas != nullptr;
    heightPx_ = heightPx;
    const auto& vertices = batch.Vertices();
    buffer_.Fill(vertices.data(), vertices.size() * sizeof(UiVertex), batch.Indices().data(), batch.Indices().size());
    glViewport(0, 0, widthPx, heightPx);
    program_.Use();
    glUniform2f(screenSize_, static_cast<float>(widthPx), static_cast<float>(heightPx));
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so an opaque window stays opaque: 0.5 over 1 gives 0.5 + 1 x
    // 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Matches neither 0 nor 1, so the first command drawn sets the uniform.
    coverage_ = -1;
    return true;
}

void UiPass::DrawRange(const UiBatch& batch, std::uint32_t firstIndex, std::uint32_t endIndex, GpuResources& resources,
                       RenderStats& stats) {
    for (const UiCommand& c : batch.Commands()) {
        // Keeps the overlap of command and range: indices 6 to 18 drawn for the range 12 to 30
        // leave 12 to 18.
        const std::uint32_t from = std::max(c.firstIndex, firstIndex);
        const std::uint32_t to = std::min(c.firstIndex + c.indexCount, endIndex);
        if (to <= from) continue;
        if (c.clipped) {
            if (c.clip.Empty()) continue;
            // GL's scissor box counts rows from the bottom of the window.
            const int x0 = static_cast<int>(std::floor(c.clip.x)), x1 = static_cast<int>(std::ceil(c.clip.xMax()));
            // Rounding outwards keeps partly covered pixels. In a 720 pixel high window, a clip
            // from y 10.5 to 50.2 becomes rows 10 to 51, so the box starts at 669 and is 41 high.
            const int y0 = static_cast<int>(std::floor(c.clip.y)), y1 = static_cast<int>(std::ceil(c.clip.yMax()));
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, heightPx_ - y1, x1 - x0, y1 - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // A null texture is the glyph atlas (coverage only), or plain white when there is no atlas.
        const int wantCoverage = !c.texture && coverageAtlas_ ? 1 : 0;
        if (wantCoverage != coverage_) glUniform1i(coverageUniform_, coverage_ = wantCoverage);
        glBindTexture(GL_TEXTURE_2D, c.texture ? resources.TextureId(c.texture, resources.White()) : atlasId_);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(to - from), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(from) * 4));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>((to - from) / 3);
    }
    glDisable(GL_SCISSOR_TEST);
}

void UiPass::End() {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace yc
