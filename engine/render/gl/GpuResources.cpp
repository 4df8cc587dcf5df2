/*
 * Owns the GL objects behind mesh and texture handles, plus a white texture, a soft disc and the
 * glyph atlas texture. Pixels and vertices are converted on the CPU, uploaded, and recorded in
 * handle pools; a handle whose entry is gone is ignored or answered with a fallback. Refreshing a
 * mesh or texture keeps its GL names, so handles stay good. Every method that reaches GL, the
 * constructor and destructor included, needs the context current.
 */
#include "engine/render/gl/GpuResources.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/render/Color32.h"
#include "engine/render/GlyphAtlas.h"

namespace yc {
namespace {

// Interleaved, 36 bytes: colours go as normalised bytes, which is all the precision vertex colours need.
struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint32_t color;
};

// Works on the texture bound to GL_TEXTURE_2D. A mipmapped min filter is set only when the smaller
// levels were uploaded, as a texture lacking them would be incomplete; UpdateTexture later reads
// this filter back to learn whether there are levels.
void SetSampling(bool smooth, bool repeat, bool mipmaps) {
    const GLint mag = smooth ? GL_LINEAR : GL_NEAREST;
    const GLint min = mipmaps ? (smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// The next smaller level: each texel the rounded mean of the 2x2 texels above it (the last row or column
// repeated where a side is odd).
void HalveLevel(std::span<const std::uint8_t> above, int width, int height, std::vector<std::uint8_t>& below) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    below.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    const auto at = [&](int x, int y, int c) {
        return static_cast<unsigned>(
            above[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 +
                  static_cast<std::size_t>(c)]);
    };
    for (int y = 0; y < h; ++y) {
        // The clamp takes effect when a side is already 1: a 4x1 picture reads its single row
        // twice.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            for (int c = 0; c < 4; ++c) {
                // Adding 2 before dividing by 4 rounds to nearest: 1, 1, 0, 0 sums to 2 and gives
                // 1. The largest sum, 1020, still gives 255, so the byte cannot overflow.
                const unsigned sum = at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c);
                below[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4 +
                      static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
}

// Uploads the picture into the bound texture, with every smaller level when it is mipmapped. The levels
// are made here rather than by glGenerateMipmap: a software GL builds a blit shader for its first
// generated mipmap, which cost a tenth of a second of the cold start under llvmpipe.
void UploadLevels(const Bitmap& pixels, bool mipmaps) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    int width = pixels.Width(), height = pixels.Height();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.Bytes().data());
    if (!mipmaps) return;
    // The first level is halved straight from the picture; after that the two buffers take turns.
    std::span<const std::uint8_t> source = pixels.Bytes();
    std::vector<std::uint8_t> above, below;
    // Runs down to 1x1, which a complete mipmap chain needs: 8x2 is followed by 4x1, 2x1 and 1x1.
    for (int level = 1; width > 1 || height > 1; ++level) {
        HalveLevel(source, width, height, below);
        width = std::max(1, width / 2), height = std::max(1, height / 2);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, below.data());
        // After the swap, above holds the level just made and below the older buffer, free to be
        // overwritten. The span has to be pointed at above again, or the next pass would read a
        // stale level.
        above.swap(below);
        source = above;
    }
}

// Leaves the new texture bound; the caller owns the returned name.
GLuint NewTexture(const Bitmap& pixels, bool smooth, bool repeat, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    UploadLevels(pixels, mipmaps);
    SetSampling(smooth, repeat, mipmaps);
    return id;
}

// A round dot with a soft rim: trajectory dots, snow flakes, sparks.
Bitmap SoftDiscPixels() {
    constexpr int kSize = 64;
    Bitmap b(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Pixel centres are mapped to -1..1, so the disc touches the middle of each side of
            // the picture.
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Opaque up to a radius of 0.7, then fading evenly to nothing at 1; the corners,
            // further out, clamp to 0. The colour stays white even there, so filtering does not
            // darken the rim.
            const float alpha = Mathf::Clamp01((1.0f - r) / 0.3f);
            b.SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(alpha * 255.0f + 0.5f)});
        }
    }
    return b;
}

}  // namespace

GpuResources::GpuResources() {
    white_ = NewTexture(Bitmap(1, 1, {255, 255, 255, 255}), false, true, false);
    // Lives in the texture pool, so the destructor's loop frees it; white_ is a bare GL name and
    // is deleted by itself.
    softDisc_ = CreateTexture(SoftDiscPixels(), true, false, true);
}

GpuResources::~GpuResources() {
    meshes_.ForEach([](GpuMesh& m) { Free(m); });
    textures_.ForEach([](GpuTexture& t) { glDeleteTextures(1, &t.id); });
    glDeleteTextures(1, &white_);
    if (atlas_) glDeleteTextures(1, &atlas_);
}

MeshHandle GpuResources::UploadMesh(const Mesh& mesh) {
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    // The vertex array is bound first so that it records the element buffer and the attributes set
    // below. Each attribute also captures the array buffer bound at that moment, so vbo must be
    // bound before them.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    const auto attribute = [](GLuint location, GLint n, GLenum type, bool normalized, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, n, type, normalized ? GL_TRUE : GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, GL_FLOAT, false, offsetof(MeshVertex, position));
    attribute(1, 3, GL_FLOAT, false, offsetof(MeshVertex, normal));
    attribute(2, 2, GL_FLOAT, false, offsetof(MeshVertex, uv));
    attribute(3, 4, GL_UNSIGNED_BYTE, true, offsetof(MeshVertex, color));
    Fill(gpu, mesh);
    // Unbound so that a later element buffer binding cannot alter this mesh's vertex array.
    glBindVertexArray(0);
    return meshes_.Insert(gpu);
}

void GpuResources::ReuploadMesh(MeshHandle handle, const Mesh& mesh) {
    GpuMesh* gpu = meshes_.Get(handle);
    if (!gpu) return;  // released meanwhile: nothing to refresh
    // Fill sends the indices to whichever vertex array is bound. The attributes need no new setup,
    // as the buffers keep their names and only their contents are replaced.
    glBindVertexArray(gpu->vao);
    Fill(*gpu, mesh);
    glBindVertexArray(0);
}

void GpuResources::Fill(GpuMesh& gpu, const Mesh& mesh) {
    const Result<> valid = mesh.Validate();
    YC_ASSERT(valid, valid.Error().c_str());
    const std::size_t n = mesh.VertexCount();
    vertexBytes_.resize(n * sizeof(MeshVertex));
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 p = mesh.positions[i];
        const Vector3 normal = mesh.normals.empty() ? kUp : mesh.normals[i];
        const Vector2 uv = mesh.uvs.empty() ? Vector2{0, 0} : mesh.uvs[i];
        const Color c = mesh.colors.empty() ? Color::White() : mesh.colors[i];
        const MeshVertex v{{p.x, p.y, p.z}, {normal.x, normal.y, normal.z}, {uv.x, uv.y}, Color32::From(c).Packed()};
        std::memcpy(vertexBytes_.data() + i * sizeof(MeshVertex), &v, sizeof v);
    }
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes_.size()), vertexBytes_.data(), GL_STATIC_DRAW);
    // The element buffer binding is part of the bound vertex array.
    if (mesh.NeedsWideIndices()) {
        gpu.indexType = GL_UNSIGNED_INT;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * 4), mesh.indices.data(),
                     GL_STATIC_DRAW);
    } else {
        gpu.indexType = GL_UNSIGNED_SHORT;
        // Narrowed to 16 bits, halving the index memory; indexType has to match, as it tells how
        // the buffer is to be read.
        shortIndices_.assign(mesh.indices.begin(), mesh.indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shortIndices_.size() * 2), shortIndices_.data(),
                     GL_STATIC_DRAW);
    }
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    const Mesh::Box box = mesh.Bounds();
    gpu.centre = (box.min + box.max) * 0.5f;
    // Starts again from 0 so a refilled mesh that shrank does not keep its old radius. The sphere
    // reaches the furthest vertex rather than the box's corner: points at 1 and -1 on the x and y
    // axes give 1, not 1.41.
    gpu.radius = 0;
    for (const Vector3& p : mesh.positions) gpu.radius = std::max(gpu.radius, glm::length(p - gpu.centre));
}

void GpuResources::ReleaseMesh(MeshHandle handle) {
    // The entry leaves the pool before its GL objects are deleted, so the handle no longer leads
    // to dead names. A handle with no entry does nothing.
    if (auto gpu = meshes_.Remove(handle)) Free(*gpu);
}

void GpuResources::Free(GpuMesh& gpu) {
    glDeleteBuffers(1, &gpu.ibo);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteVertexArrays(1, &gpu.vao);
}

TextureHandle GpuResources::CreateTexture(const Bitmap& pixels, bool smooth, bool repeat, bool mipmaps) {
    YC_ASSERT(!pixels.Empty(), "a texture needs pixels");
    return textures_.Insert({NewTexture(pixels, smooth, repeat, mipmaps), pixels.Width(), pixels.Height()});
}

void GpuResources::UpdateTexture(TextureHandle handle, const Bitmap& pixels) {
    GpuTexture* t = textures_.Get(handle);
    if (!t) return;
    glBindTexture(GL_TEXTURE_2D, t->id);
    GLint minFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    // The pool entry holds only the name and size, so the min filter tells whether smaller levels
    // exist and must be remade.
    const bool mipmaps = minFilter != GL_LINEAR && minFilter != GL_NEAREST;
    // Same size and a single level: the pixels are overwritten in place. Otherwise all levels are
    // specified anew under the same name, and the sampling settings stay with the texture.
    if (!mipmaps && pixels.Width() == t->width && pixels.Height() == t->height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.Bytes().data());
    } else {
        UploadLevels(pixels, mipmaps);
        t->width = pixels.Width(), t->height = pixels.Height();
    }
}

void GpuResources::ReleaseTexture(TextureHandle handle) {
    if (auto t = textures_.Remove(handle)) glDeleteTextures(1, &t->id);
}

GLuint GpuResources::TextureId(TextureHandle handle, GLuint fallback) {
    if (!handle) return fallback;
    const GpuTexture* t = textures_.Get(handle);
    return t ? t->id : fallback;
}

// Brings the atlas texture up to date with the CPU side and returns it, creating it on first use.
// When the revision matches and no blocks are staged it returns without binding anything.
GLuint GpuResources::Atlas(GlyphAtlas& atlas) {
    constexpr int kSize = GlyphAtlas::kSize;
    if (!atlas_) {
        glGenTextures(1, &atlas_);
        glBindTexture(GL_TEXTURE_2D, atlas_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        SetSampling(true, false, false);
    }
    if (atlasRevision_ == atlas.Revision() && atlas.StagedBlocks().empty()) return atlas_;
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Blocks are one byte a pixel with rows packed tight; at the usual alignment of 4, a block 5
    // wide would be read as if its rows were 8 bytes apart.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The clearing has to come before the staged blocks go up, or it would wipe the glyphs just
    // uploaded.
    if (atlasRevision_ != atlas.Revision()) {
        // A new or reset atlas starts empty: the padding around each glyph must read as no ink. Cleared a
        // band at a time from zeros that cost no memory until read.
        static const std::uint8_t kZeroRows[kSize * 64] = {};
        for (int y = 0; y < kSize; y += 64)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, kSize, 64, GL_RED, GL_UNSIGNED_BYTE, kZeroRows);
        atlasRevision_ = atlas.Revision();
    }
    const std::uint8_t* bytes = atlas.StagedBytes().data();
    for (const GlyphAtlas::Block& b : atlas.StagedBlocks())
        glTexSubImage2D(GL_TEXTURE_2D, 0, b.x, b.y, b.width, b.height, GL_RED, GL_UNSIGNED_BYTE, bytes + b.offset);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    atlas.MarkUploaded();
    return atlas_;
}

}  // namespace yc
