#include "engine/render/gl/SkyPass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/ShaderSources.h"

namespace yc {
namespace {

// Cells across and down the viewport: about 27 pixels square at 1280x720, small enough that blending the
// colour across a cell stays within a step or two of 8-bit colour near the sun's glow, its sharpest part.
constexpr int kColumns = 48, kRows = 27;

}  // namespace

SkyPass::~SkyPass() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool SkyPass::Build(std::string& whyNot) {
    if (!program_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, whyNot)) return false;
    inverseViewProjection_ = program_.Uniform("uInverseViewProjection");
    cells_ = program_.Uniform("uCells");
    top_ = program_.Uniform("uTop");
    horizon_ = program_.Uniform("uHorizon");
    bottom_ = program_.Uniform("uBottom");
    exponent_ = program_.Uniform("uExponent");
    toSun_ = program_.Uniform("uToSun");
    sunGlow_ = program_.Uniform("uSunGlow");
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

void SkyPass::Draw(const CameraView& view, const Environment& env, RenderStats& stats) {
    // Drawn after the opaque meshes at the far plane: the depth test leaves only the pixels they left
    // uncovered to shade.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.Use();
    const Matrix4 inverse = glm::inverse(view.ViewProjection());
    glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform2i(cells_, kColumns, kRows);
    const SkyGradient& sky = env.sky;
    glUniform3f(top_, sky.top.r, sky.top.g, sky.top.b);
    glUniform3f(horizon_, sky.horizon.r, sky.horizon.g, sky.horizon.b);
    glUniform3f(bottom_, sky.bottom.r, sky.bottom.g, sky.bottom.b);
    glUniform1f(exponent_, sky.exponent > 0 ? sky.exponent : 1.0f);
    const Vector3 toSun = -glm::normalize(env.sunDirection);
    glUniform3f(toSun_, toSun.x, toSun.y, toSun.z);
    glUniform4f(sunGlow_, sky.sunGlow.r, sky.sunGlow.g, sky.sunGlow.b, sky.sunGlow.a);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, kColumns * kRows * 6);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
    stats.triangles += kColumns * kRows * 2;
}

}  // namespace yc
