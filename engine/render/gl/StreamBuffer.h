#pragma once
// A vertex array with a vertex and an index buffer refilled every frame (UI, lines, sprites, particles).
// The buffers only grow, so after the first frames a refill is a plain copy into GL's storage.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "engine/render/gl/Gl.h"

namespace yc {

struct VertexAttribute {
    GLuint location;
    GLint components;
    GLenum type;
    bool normalized;
    std::size_t offset;
};

class StreamBuffer {
public:
    StreamBuffer(GLsizei stride, std::initializer_list<VertexAttribute> attributes);
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Replaces the contents and leaves the vertex array bound, ready to draw 32-bit indices.
    void Fill(const void* vertices, std::size_t vertexBytes, const std::uint32_t* indices, std::size_t indexCount);

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t vertexCapacity_ = 0, indexCapacity_ = 0;
};

}  // namespace yc
