/*
 * Compiles a vertex and a fragment body with the same defines and links them into one GL program.
 * Build runs Compile for each stage, then links; the first failure comes back as text that starts
 * with the program's name.
 */
#include "engine/render/gl/ShaderProgram.h"

#include <algorithm>
#include <vector>

namespace yc {
namespace {

const char* VersionLine() { return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n"; }

Result<GLuint> Compile(GLenum kind, const std::string& defines, const char* body) {
    const GLuint shader = glCreateShader(kind);
    // GLSL accepts nothing but white space and comments before the version line, so it leads; the
    // defines follow, ahead of the body that tests them.
    const char* parts[] = {VersionLine(), defines.c_str(), body};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so the log reads as an empty string when the reported length is 0.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    return Fail(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data());
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (id_) glDeleteProgram(id_);
}

Result<> ShaderProgram::Build(const char* name, const char* vertexBody, const char* fragmentBody,
                              const std::string& defines) {
    const Result<GLuint> vertex = Compile(GL_VERTEX_SHADER, defines, vertexBody);
    if (!vertex) return Fail(std::string(name) + " " + vertex.Error());
    const Result<GLuint> fragment = Compile(GL_FRAGMENT_SHADER, defines, fragmentBody);
    if (!fragment) {
        glDeleteShader(*vertex);
        return Fail(std::string(name) + " " + fragment.Error());
    }
    const GLuint vs = *vertex, fs = *fragment;
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Still attached, the shaders are only marked for deletion here; GL frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) return {};
    char log[1024] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    glDeleteProgram(id_);
    // Zero stops the destructor from deleting this name again.
    id_ = 0;
    return Fail(std::string(name) + " program does not link: " + log);
}

}  // namespace yc
