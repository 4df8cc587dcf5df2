#pragma once
// Shows a mesh at its object's transform. The mesh is shared CPU data: many renderers (every arrow of a
// pool) name the same mesh, and the scene renderer uploads each mesh once, the first time it is drawn.
// Replacing the mesh pointer with a new mesh draws the new one; changing a shared mesh in place is not
// seen by the GPU copy, so make a new mesh instead.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace yc {

class MeshRenderer : public Behaviour {
public:
    std::shared_ptr<const Mesh> mesh;
    // The texture handle stays null in scene code: meshes are coloured by their vertices and baseColor.
    Material material;
};

}  // namespace yc
