#pragma once
// Triangle mesh data on the CPU, in the engine's left-handed coordinates.
//
// Winding: for every triangle (a, b, c), cross(b - a, c - a) points out of the front face. Seen from the
// front in our left-handed world that order runs clockwise, and the renderer culls accordingly.
// normals, colors and uvs are either empty (the renderer then uses up, white and zero) or one per position.
// Indices are kept 32 bits wide here; Upload sends 16-bit indices whenever the vertex count allows.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace yc {

class Mesh {
public:
    struct Box {
        Vector3 min{0}, max{0};
    };
    // A run of triangles that lie together (one grove of a forest, one hill of a ring), with a sphere
    // around them in the mesh's own space: the renderer skips the parts out of view and draws the rest
    // nearest first, so one mesh can spread over the whole scene and still cost only what is seen.
    struct Part {
        std::uint32_t firstIndex = 0, indexCount = 0;
        Vector3 centre{0};
        float radius = 0;
        float longestEdge = 0;  // of its triangles: how far apart the points are that a shader blends between
    };

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    // Empty: the mesh is drawn whole. Otherwise the parts cover every index once, in order.
    std::vector<Part> parts;

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    bool Empty() const { return indices.empty(); }
    // True when some index does not fit in 16 bits, so the GPU copy needs 32-bit indices.
    bool NeedsWideIndices() const { return positions.size() > 0xFFFF; }

    // The smallest box holding every position; a zero box for an empty mesh.
    Box Bounds() const;
    // Succeeds when the arrays agree with each other and every index names a vertex; otherwise says what
    // is wrong.
    Result<> Validate() const;
    void Clear();
};

}  // namespace yc
