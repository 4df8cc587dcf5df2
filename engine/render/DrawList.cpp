#include "engine/render/DrawList.h"

#include <algorithm>

namespace yc {
namespace {

// Appends with doubling growth. A range insert into a cleared vector grows it to the exact new size, so a
// particle count creeping up by one a frame would reallocate every frame.
template <class T>
void Append(std::vector<T>& to, std::span<const T> items) {
    if (to.size() + items.size() > to.capacity()) to.reserve(std::max(to.capacity() * 2, to.size() + items.size()));
    to.insert(to.end(), items.begin(), items.end());
}

}  // namespace

void DrawList::Clear() {
    meshes_.clear();
    lines_.clear();
    linePoints_.clear();
    sprites_.clear();
    particleBatches_.clear();
    particles_.clear();
}

void DrawList::CopyFrom(const DrawList& other) {
    Clear();
    Append<MeshDraw>(meshes_, other.meshes_);
    Append<LineDraw>(lines_, other.lines_);
    Append<Vector3>(linePoints_, other.linePoints_);
    Append<SpriteDraw>(sprites_, other.sprites_);
    Append<ParticleDraw>(particleBatches_, other.particleBatches_);
    Append<Particle>(particles_, other.particles_);
}

void DrawList::AddMesh(MeshHandle mesh, const Matrix4& model, const Material& material,
                       std::span<const Mesh::Part> parts) {
    meshes_.push_back({mesh, model, material, parts});
}

void DrawList::AddLine(std::span<const Vector3> points, float width, Color color, int sortOrder) {
    if (points.size() < 2) return;  // nothing to join; a line renderer with one point draws nothing either
    LineDraw line;
    line.firstPoint = static_cast<std::uint32_t>(linePoints_.size());
    line.pointCount = static_cast<std::uint32_t>(points.size());
    line.width = width;
    line.color = color;
    line.sortOrder = sortOrder;
    Append(linePoints_, points);
    lines_.push_back(line);
}

void DrawList::AddSprite(const SpriteDraw& sprite) { sprites_.push_back(sprite); }

void DrawList::AddParticles(std::span<const Particle> particles, const ParticleDraw& style) {
    if (particles.empty()) return;
    ParticleDraw batch = style;
    batch.first = static_cast<std::uint32_t>(particles_.size());
    batch.count = static_cast<std::uint32_t>(particles.size());
    Append(particles_, particles);
    particleBatches_.push_back(batch);
}

}  // namespace yc
