/*
 * Copies the leading vertices, indices and commands of one UI batch and measures how much of a
 * later batch is identical to them. Take stores the copy; SharedIndexCount then compares a batch
 * with it in three narrowing steps: equal vertices, equal triangles, equal commands. Area looks at
 * a batch alone and needs no copy.
 */
#include "engine/render/UiPrefix.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace yc {
namespace {

// Grows as the batch does, doubling, so a batch a few quads longer each frame reallocates rarely.
template <class T>
void CopyFront(std::vector<T>& to, const std::vector<T>& from, std::size_t count) {
    if (count > to.capacity()) to.reserve(std::max(to.capacity() * 2, count));
    to.assign(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(count));
}

// Compares bytes, so 0.0 and -0.0 count as different; such a mismatch only makes the shared part
// shorter.
bool SameVertex(const UiVertex& a, const UiVertex& b) { return std::memcmp(&a, &b, sizeof(UiVertex)) == 0; }

// indexCount is left out on purpose: the last command of a copy may run on past the indices kept,
// and the same run may be longer in the later batch.
bool SameDrawing(const UiCommand& a, const UiCommand& b) {
    return a.firstIndex == b.firstIndex && a.texture == b.texture && a.clipped == b.clipped &&
           (!a.clipped || a.clip == b.clip);
}

}  // namespace

void UiPrefix::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

void UiPrefix::Take(const UiBatch& batch, std::uint32_t indexCount) {
    const auto& indices = batch.Indices();
    const std::size_t count = std::min<std::size_t>(indexCount, indices.size());
    std::uint32_t vertexCount = 0;
    // One past the highest index used: a single quad's 0 1 2 0 2 3 gives 4 vertices.
    for (std::size_t i = 0; i < count; ++i) vertexCount = std::max(vertexCount, indices[i] + 1);
    CopyFront(indices_, indices, count);
    CopyFront(vertices_, batch.Vertices(), std::min<std::size_t>(vertexCount, batch.Vertices().size()));
    const auto& commands = batch.Commands();
    std::size_t commandCount = 0;
    while (commandCount < commands.size() && commands[commandCount].firstIndex < count) ++commandCount;
    CopyFront(commands_, commands, commandCount);
}

double UiPrefix::Area(const UiBatch& batch, std::uint32_t firstIndex, std::uint32_t endIndex) {
    const auto& indices = batch.Indices();
    const auto& vertices = batch.Vertices();
    double twice = 0;
    for (std::size_t i = firstIndex; i + 3 <= std::min<std::size_t>(endIndex, indices.size()); i += 3) {
        const Vector2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                      c = vertices[indices[i + 2]].position;
        // The cross product is twice the triangle's area, and abs lets either winding count: a 10
        // by 4 quad adds 40 + 40, halved to 40 at the end.
        twice += std::abs(static_cast<double>((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)));
    }
    return twice / 2;
}

std::uint32_t UiPrefix::SharedIndexCount(const UiBatch& batch) const {
    const auto& indices = batch.Indices();
    const auto& vertices = batch.Vertices();
    std::size_t sameVertices = 0;
    const std::size_t vertexLimit = std::min(vertices.size(), vertices_.size());
    while (sameVertices < vertexLimit && SameVertex(vertices[sameVertices], vertices_[sameVertices])) ++sameVertices;
    // Whole triangles whose indices are the same and whose corners are among the same vertices.
    std::uint32_t shared = 0;
    const std::size_t indexLimit = std::min(indices.size(), indices_.size());
    for (std::size_t i = 0; i + 3 <= indexLimit; i += 3) {
        bool same = true;
        for (std::size_t k = i; k < i + 3; ++k) same = same && indices[k] == indices_[k] && indices[k] < sameVertices;
        if (!same) break;
        shared = static_cast<std::uint32_t>(i + 3);
    }
    // Every command that starts inside the shared part must start at the same place and draw the same
    // way in both; where one does not, the shared part ends before it.
    const auto& commands = batch.Commands();
    for (std::size_t c = 0;; ++c) {
        const bool here = c < commands.size() && commands[c].firstIndex < shared;
        const bool kept = c < commands_.size() && commands_[c].firstIndex < shared;
        if (!here && !kept) break;
        if (here && kept && SameDrawing(commands[c], commands_[c])) continue;
        // With 12 shared indices, a batch whose commands start at 0 and 6 and a copy with one
        // command at 0, the second step has no partner and shared drops to 6. A side without a
        // command here stands in as shared, which leaves the minimum to the other.
        shared = std::min(here ? commands[c].firstIndex : shared, kept ? commands_[c].firstIndex : shared);
        break;
    }
    return shared;
}

}  // namespace yc
