#pragma once
// Everything one camera should draw this frame, as plain data. Fill it, hand it to Renderer::DrawWorld,
// Clear it and fill it again next frame: Clear keeps the storage, so steady play allocates nothing.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshHandle.h"
#include "engine/render/Particle.h"
#include "engine/render/TextureHandle.h"

namespace yc {

struct MeshDraw {
    MeshHandle mesh{};
    Matrix4 model{1.0f};
    Material material;
    // The mesh's parts (Mesh::parts), each culled and ordered on its own; empty draws the mesh whole. The
    // mesh must outlive the frame's drawing.
    std::span<const Mesh::Part> parts;

    bool operator==(const MeshDraw& o) const {
        return mesh == o.mesh && model == o.model && material == o.material && parts.data() == o.parts.data() &&
               parts.size() == o.parts.size();
    }
};

// A polyline of at least two points drawn as a flat ribbon that turns to face the camera (a bow string).
struct LineDraw {
    std::uint32_t firstPoint = 0, pointCount = 0;  // a range of DrawList::LinePoints()
    float width = 0.01f;                           // metres
    Color color = Color::White();
    int sortOrder = 0;

    bool operator==(const LineDraw&) const = default;
};

struct SpriteDraw {
    // billboard: centred on world's translation, facing the camera, size scaled by nothing else.
    // Otherwise the quad lies in world's local XY plane, centred on its origin, seen from both sides.
    Matrix4 world{1.0f};
    bool billboard = true;
    Vector2 size{1.0f, 1.0f};   // metres
    float rotationDegrees = 0;  // about the view axis, billboards only
    Color color = Color::White();
    TextureHandle texture{};  // null: plain white
    Rect uv{0, 0, 1, 1};      // part of the texture, v = 0 at the bottom row
    BlendMode blend = BlendMode::Alpha;
    // Lower orders draw first; equal orders draw far to near.
    int sortOrder = 0;

    bool operator==(const SpriteDraw&) const = default;
};

struct ParticleDraw {
    std::uint32_t first = 0, count = 0;  // a range of DrawList::Particles()
    TextureHandle texture{};             // null: plain white; Renderer::SoftDiscTexture() for round dots
    BlendMode blend = BlendMode::Alpha;
    // Seconds of travel added to each particle's length along its velocity (rain streaks); 0 keeps squares.
    float velocityStretch = 0;
    int sortOrder = 0;

    bool operator==(const ParticleDraw&) const = default;
};

class DrawList {
public:
    // Forgets this frame's draws but keeps the storage.
    void Clear();

    void AddMesh(MeshHandle mesh, const Matrix4& model, const Material& material,
                 std::span<const Mesh::Part> parts = {});
    void AddLine(std::span<const Vector3> points, float width, Color color, int sortOrder = 0);
    void AddSprite(const SpriteDraw& sprite);
    // Copies the particles, so the caller's buffer may change once this returns.
    void AddParticles(std::span<const Particle> particles, const ParticleDraw& style);

    // The same draws, in the same order: drawn under the same cameras, the two lists make the same picture
    // (as long as the meshes and textures they name keep their contents).
    bool operator==(const DrawList&) const = default;
    // Becomes a copy of other, growing its storage as Add does, so a copy made every frame settles to none.
    void CopyFrom(const DrawList& other);

    const std::vector<MeshDraw>& Meshes() const { return meshes_; }
    const std::vector<LineDraw>& Lines() const { return lines_; }
    const std::vector<Vector3>& LinePoints() const { return linePoints_; }
    const std::vector<SpriteDraw>& Sprites() const { return sprites_; }
    const std::vector<ParticleDraw>& ParticleBatches() const { return particleBatches_; }
    const std::vector<Particle>& Particles() const { return particles_; }

private:
    std::vector<MeshDraw> meshes_;
    std::vector<LineDraw> lines_;
    std::vector<Vector3> linePoints_;
    std::vector<SpriteDraw> sprites_;
    std::vector<ParticleDraw> particleBatches_;
    std::vector<Particle> particles_;
};

}  // namespace yc
