#pragma once
// The meshes and textures living on the GPU, by handle, and the built-in textures the passes fall back to.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SlotTable.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshHandle.h"
#include "engine/render/TextureHandle.h"
#include "engine/render/gl/Gl.h"

namespace yc {

class GlyphAtlas;

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
    Vector3 centre{0.0f};  // bounding sphere in the mesh's own space, for culling
    float radius = 0;
};

struct GpuTexture {
    GLuint id = 0;
    int width = 0, height = 0;
};

class GpuResources {
public:
    GpuResources();
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    MeshHandle UploadMesh(const Mesh& mesh);
    void ReuploadMesh(MeshHandle handle, const Mesh& mesh);
    void ReleaseMesh(MeshHandle handle);
    GpuMesh* FindMesh(MeshHandle handle) { return meshes_.Get(handle); }

    TextureHandle CreateTexture(const Bitmap& pixels, bool smooth, bool repeat, bool mipmaps);
    void UpdateTexture(TextureHandle handle, const Bitmap& pixels);
    void ReleaseTexture(TextureHandle handle);
    // The GL name for a handle; fallback for null or stale handles.
    GLuint TextureId(TextureHandle handle, GLuint fallback);

    GLuint White() const { return white_; }
    TextureHandle SoftDisc() const { return softDisc_; }
    // The glyph atlas texture (one channel of coverage), brought up to date with the glyphs staged since
    // the last call; cleared first when the atlas was reset.
    GLuint Atlas(GlyphAtlas& atlas);

private:
    void Fill(GpuMesh& gpu, const Mesh& mesh);
    static void Free(GpuMesh& gpu);

    SlotTable<GpuMesh, MeshHandle> meshes_;
    SlotTable<GpuTexture, TextureHandle> textures_;
    GLuint white_ = 0;
    TextureHandle softDisc_;
    GLuint atlas_ = 0;
    std::uint64_t atlasRevision_ = 0;  // the atlas revision atlas_ holds; revisions are unique in the process
    // Upload scratch, kept so repeated uploads do not reallocate.
    std::vector<std::uint8_t> vertexBytes_;
    std::vector<std::uint16_t> shortIndices_;
};

}  // namespace yc
