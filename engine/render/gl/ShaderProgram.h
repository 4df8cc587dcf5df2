#pragma once
// A linked vertex + fragment program. Shader bodies are written in the common subset of GLSL 3.30 and
// GLSL ES 3.00; the version line is added here, so a GLES build only changes that line.
#include <string>

#include "engine/core/Result.h"
#include "engine/render/gl/Gl.h"

namespace yc {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; a failure carries the driver's log. defines ("#define X\n" lines) go before both
    // bodies.
    Result<> Build(const char* name, const char* vertexBody, const char* fragmentBody, const std::string& defines = {});
    void Use() const { glUseProgram(id_); }
    // -1 when the program has no such active uniform (GL ignores sets to -1).
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace yc
