#pragma once
// Paints the environment's sky gradient over a camera's viewport, behind everything, and the sun's glow
// over it where the sun is in view.
#include <string>

#include "engine/core/Result.h"
#include "engine/render/CameraView.h"
#include "engine/render/Environment.h"
#include "engine/render/RenderStats.h"
#include "engine/render/gl/ShaderProgram.h"

namespace yc {

class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    Result<> Build();
    void Draw(const CameraView& view, const Environment& environment, RenderStats& stats);

    // The part of the view, in clip space (left, bottom, right, top), outside which the glow adds less than
    // half a step of 8-bit colour; its width is 0 when none of it is in view. The whole view when the sun
    // is too close to the side of the camera to bound it.
    static Vector4 GlowRect(const CameraView& view, const Environment& environment);
    // The gradient's grid for the view: columns and rows of cells, fewer the narrower the lens.
    static Vector2 Cells(const CameraView& view);

private:
    // The grid shader's uniforms, one set per program.
    struct Program {
        ShaderProgram program;
        GLint inverseViewProjection = -1, rect = -1, cells = -1, top = -1, horizon = -1, bottom = -1, exponent = -1,
              toSun = -1, sunGlow = -1;
        Result<> Build(const char* name, const char* fragment);
        void Draw(const Matrix4& inverseViewProjection, const Environment& env, const Vector4& rect, int columns,
                  int rows, RenderStats& stats) const;
    };

    Program gradient_, glow_;
    GLuint emptyVao_ = 0;  // the core profile draws nothing without a vertex array, even an empty one
};

}  // namespace yc
