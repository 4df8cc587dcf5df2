#include "engine/render/gl/SkyPass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/ShaderSources.h"

namespace yc {
namespace {

// Cells across and down a 16:9 view through the widest lens the game uses, 110 degrees (about 53 pixels
// square at 1280x720): blending the gradient across cells this size stays within three steps of 8-bit
// colour. The gradient bends less through a narrower lens, so the grid shrinks with the view's extent: a
// software rasteriser pays for every triangle it bins (and a per-pixel gradient costs more than the grid).
constexpr int kWideColumns = 24, kWideRows = 14;
constexpr float kWideTan = 1.4281480f;  // tan(55 degrees)
constexpr float kWideAspect = 16.0f / 9.0f;
// Directions around the sun, at the glow's reach, whose projection bounds the glow on the screen.
constexpr int kRimSamples = 16;
// The rim is sampled a little wider than the reach, as the straight edges between samples cut inside it.
constexpr float kRimMargin = 1.1f;

}  // namespace

SkyPass::~SkyPass() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

Result<> SkyPass::Program::Build(const char* name, const char* fragment) {
    if (Result<> built = program.Build(name, shaders::kSkyVertex, fragment); !built) return built;
    inverseViewProjection = program.Uniform("uInverseViewProjection");
    rect = program.Uniform("uRect");
    cells = program.Uniform("uCells");
    top = program.Uniform("uTop");
    horizon = program.Uniform("uHorizon");
    bottom = program.Uniform("uBottom");
    exponent = program.Uniform("uExponent");
    toSun = program.Uniform("uToSun");
    sunGlow = program.Uniform("uSunGlow");
    return {};
}

void SkyPass::Program::Draw(const Matrix4& inverseViewProjection_, const Environment& env, const Vector4& r,
                            int columns, int rows, RenderStats& stats) const {
    program.Use();
    glUniformMatrix4fv(inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverseViewProjection_));
    glUniform4f(rect, r.x, r.y, r.z, r.w);
    glUniform2i(cells, columns, rows);
    const SkyGradient& sky = env.sky;
    glUniform3f(top, sky.top.r, sky.top.g, sky.top.b);
    glUniform3f(horizon, sky.horizon.r, sky.horizon.g, sky.horizon.b);
    glUniform3f(bottom, sky.bottom.r, sky.bottom.g, sky.bottom.b);
    glUniform1f(exponent, sky.exponent > 0 ? sky.exponent : 1.0f);
    const Vector3 to = -glm::normalize(env.sunDirection);
    glUniform3f(toSun, to.x, to.y, to.z);
    glUniform4f(sunGlow, sky.sunGlow.r, sky.sunGlow.g, sky.sunGlow.b, sky.sunGlow.a);
    glDrawArrays(GL_TRIANGLES, 0, columns * rows * 6);
    ++stats.drawCalls;
    stats.triangles += columns * rows * 2;
}

Result<> SkyPass::Build() {
    if (Result<> built = gradient_.Build("sky", shaders::kSkyFragment); !built) return built;
    if (Result<> built = glow_.Build("sun glow", shaders::kSunGlowFragment); !built) return built;
    glGenVertexArrays(1, &emptyVao_);
    return {};
}

Vector4 SkyPass::GlowRect(const CameraView& view, const Environment& env) {
    const Vector4 whole{-1, -1, 1, 1}, none{0, 0, 0, 0};
    const float strength = env.sky.sunGlow.a;
    if (strength <= 0) return none;
    // strength x cos^64 of the angle from the sun falls under half a step of 8-bit colour here.
    const float cosReach = std::pow(std::min(0.5f / 255.0f / strength, 1.0f), 1.0f / 64.0f);
    const float reach = std::min(std::acos(cosReach) * kRimMargin, 1.4f);
    const Vector3 toSun = -glm::normalize(env.sunDirection);
    const Vector3 side = glm::normalize(glm::cross(toSun, std::abs(toSun.y) < 0.9f ? kUp : Vector3(1, 0, 0)));
    const Vector3 up = glm::cross(side, toSun);
    const Matrix4 viewProjection = view.ViewProjection();
    Vector2 low{1e9f}, high{-1e9f};
    bool inFront = false, behind = false;
    const auto include = [&](const Vector3& direction) {
        // A direction is a point at infinity: w = 0 leaves out the camera's position.
        const Vector4 clip = viewProjection * Vector4(direction, 0.0f);
        if (clip.w <= 1e-4f) {
            behind = true;
            return;
        }
        inFront = true;
        const Vector2 ndc = Vector2(clip) / clip.w;
        low = glm::min(low, ndc);
        high = glm::max(high, ndc);
    };
    include(toSun);
    for (int i = 0; i < kRimSamples; ++i) {
        const float a = static_cast<float>(i) * (2.0f * Mathf::PI / kRimSamples);
        include(std::cos(reach) * toSun + std::sin(reach) * (std::cos(a) * side + std::sin(a) * up));
    }
    if (!inFront) return none;
    // Part of the glow lies beside or behind the camera, where its outline does not project.
    if (behind) return whole;
    low = glm::max(low, Vector2(-1.0f));
    high = glm::min(high, Vector2(1.0f));
    if (low.x >= high.x || low.y >= high.y) return none;
    return {low.x, low.y, high.x, high.y};
}

Vector2 SkyPass::Cells(const CameraView& view) {
    const Matrix4& p = view.projection;
    if (p[3][3] != 0.0f) return {1, 1};  // orthographic: one direction over the whole view
    // The view's half extents at unit distance: tan of half the lens, across and up.
    const float up = 1.0f / std::abs(p[1][1]), across = 1.0f / std::abs(p[0][0]);
    const auto scaled = [](float wide, float extent, float wideExtent) {
        return std::clamp(std::ceil(wide * extent / wideExtent), 2.0f, wide);
    };
    return {scaled(kWideColumns, across, kWideTan * kWideAspect), scaled(kWideRows, up, kWideTan)};
}

void SkyPass::Draw(const CameraView& view, const Environment& env, RenderStats& stats) {
    // Drawn after the opaque meshes at the far plane: the depth test leaves only the pixels they left
    // uncovered to shade.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    const Matrix4 inverse = glm::inverse(view.ViewProjection());
    const Vector2 cells = Cells(view);
    gradient_.Draw(inverse, env, {-1, -1, 1, 1}, static_cast<int>(cells.x), static_cast<int>(cells.y), stats);
    const Vector4 glow = GlowRect(view, env);
    if (glow.z > glow.x) {
        glEnable(GL_BLEND);
        // The framebuffer's alpha stays one (screenshots keep it).
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glow_.Draw(inverse, env, glow, 1, 1, stats);
        glDisable(GL_BLEND);
    }
    glDepthMask(GL_TRUE);
}

}  // namespace yc
