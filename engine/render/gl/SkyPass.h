#pragma once
// Paints the environment's sky gradient over a camera's viewport, behind everything.
#include <string>

#include "engine/render/CameraView.h"
#include "engine/render/Environment.h"
#include "engine/render/RenderStats.h"
#include "engine/render/gl/ShaderProgram.h"

namespace yc {

class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    [[nodiscard]] bool Build(std::string& whyNot);
    void Draw(const CameraView& view, const Environment& environment, RenderStats& stats);

private:
    ShaderProgram program_;
    GLuint emptyVao_ = 0;  // the core profile draws nothing without a vertex array, even an empty one
    GLint inverseViewProjection_ = -1, cells_ = -1, top_ = -1, horizon_ = -1, bottom_ = -1, exponent_ = -1, toSun_ = -1,
          sunGlow_ = -1;
};

}  // namespace yc
