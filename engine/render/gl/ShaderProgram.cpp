/*
 * Turns a vertex and a fragment body into one linked GL program, whose name the object holds until
 * it is destroyed. Build passes each body through Compile, which returns 0 and leaves the driver's
 * log in whyNot on failure; Build then prefixes the program's name. Building and destroying both
 * need the GL context current.
 */
#include "engine/render/gl/ShaderProgram.h"

#include <algorithm>
#include <vector>

namespace yc {
namespace {

const char* VersionLine() { return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n"; }

GLuint Compile(GLenum kind, const std::string& defines, const char* body, std::string& whyNot) {
    const GLuint shader = glCreateShader(kind);
    // GLSL wants #version ahead of all else, and the defines must precede the body for its #ifdef
    // lines to see them.
    const char* parts[] = {VersionLine(), defines.c_str(), body};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // With a reported length of 0, the one zeroed char still makes log.data() a valid empty
    // string.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    whyNot = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (id_) glDeleteProgram(id_);
}

bool ShaderProgram::Build(const char* name, const char* vertexBody, const char* fragmentBody, std::string& whyNot,
                          const std::string& defines) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, defines, vertexBody, whyNot);
    if (!vs) {
        whyNot = std::string(name) + " " + whyNot;
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, defines, fragmentBody, whyNot);
    if (!fs) {
        glDeleteShader(vs);
        whyNot = std::string(name) + " " + whyNot;
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only flagged here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[1024] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    whyNot = std::string(name) + " program does not link: " + log;
    glDeleteProgram(id_);
    // Zero keeps the destructor from deleting this name again.
    id_ = 0;
    return false;
}

}  // namespace yc
