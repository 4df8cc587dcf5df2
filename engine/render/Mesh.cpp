/*
 * Measures, checks and empties the CPU mesh arrays; MeshBuilder asserts Validate before merging a
 * mesh, and MeshPictures frames its camera from Bounds.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace yc {

Mesh::Box Mesh::Bounds() const {
    if (positions.empty()) return {};
    Box box{positions[0], positions[0]};
    for (const Vector3& p : positions) {
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

Result<> Mesh::Validate() const {
    const std::size_t n = positions.size();
    if (!normals.empty() && normals.size() != n) return Fail("normals and positions differ in count");
    if (!colors.empty() && colors.size() != n) return Fail("colors and positions differ in count");
    if (!uvs.empty() && uvs.size() != n) return Fail("uvs and positions differ in count");
    if (indices.size() % 3 != 0) return Fail("index count is not a multiple of three");
    // The largest index stands for all of them; without indices max_element returns end, which
    // must not be read.
    const auto worst = std::max_element(indices.begin(), indices.end());
    if (worst != indices.end() && *worst >= n) return Fail("an index names a vertex past the end");
    // next is where the coming part must start: parts of 6 and 3 indices move it from 0 to 6 to 9,
    // which must equal the index count.
    std::size_t next = 0;
    for (const Part& part : parts) {
        if (part.firstIndex != next || part.indexCount % 3 != 0)
            return Fail("the parts do not follow each other by whole triangles");
        next += part.indexCount;
    }
    if (!parts.empty() && next != indices.size()) return Fail("the parts do not cover every index");
    return {};
}

void Mesh::Clear() {
    positions.clear();
    normals.clear();
    colors.clear();
    uvs.clear();
    indices.clear();
    parts.clear();
}

}  // namespace yc
