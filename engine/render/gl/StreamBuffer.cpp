/*
 * Keeps a vertex array whose attribute layout is recorded once at construction, and streams each
 * new set of vertices and indices into its two buffers.
 */
#include "engine/render/gl/StreamBuffer.h"

#include <algorithm>

namespace yc {
namespace {

// Orphans the old storage when it must grow; otherwise overwrites in place.
void Refill(GLenum target, std::size_t& capacity, const void* data, std::size_t bytes) {
    if (bytes > capacity) {
        // At least doubling keeps reallocations rare: from a capacity of 1000 bytes, a request for
        // 1200 allocates 2000, while one for 5000 allocates 5000.
        capacity = std::max<std::size_t>(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

StreamBuffer::StreamBuffer(GLsizei stride, std::initializer_list<VertexAttribute> attributes) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    for (const VertexAttribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, a.type, a.normalized ? GL_TRUE : GL_FALSE, stride,
                              reinterpret_cast<const void*>(a.offset));
    }
    glBindVertexArray(0);
}

StreamBuffer::~StreamBuffer() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void StreamBuffer::Fill(const void* vertices, std::size_t vertexBytes, const std::uint32_t* indices,
                        std::size_t indexCount) {
    // Must come before the index refill: the GL_ELEMENT_ARRAY_BUFFER binding belongs to the bound
    // vertex array, whereas GL_ARRAY_BUFFER does not and is bound separately.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    Refill(GL_ARRAY_BUFFER, vertexCapacity_, vertices, vertexBytes);
    Refill(GL_ELEMENT_ARRAY_BUFFER, indexCapacity_, indices, indexCount * sizeof(std::uint32_t));
}

}  // namespace yc
