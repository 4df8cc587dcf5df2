#pragma once
// The seven places beside the meadow (MeshMeadow is place 0), in the play scene's world coordinates like
// the meadow, and each with its own sky:
//   1 forest edge, 2 snowfield, 3 autumn park, 4 moor, 5 lakeside, 6 marsh, 7 canyon.
// Every place is a ground, the cut of the ground the side view sees, a ridge on the horizon and its own
// scenery, all kept clear of the range and of the side view's line of sight as the meadow's are.
#include <string>
#include <vector>

#include "engine/render/Environment.h"
#include "engine/render/Mesh.h"

namespace yc {

class MeshPlaces {
public:
    static constexpr int kFirstPlace = 1, kLastPlace = 7;

    struct Part {
        std::string name;
        Mesh mesh;
    };
    // The meshes of place 1 to 7; an unknown number gives none.
    static std::vector<Part> Build(int place);
    static Environment Sky(int place);
    static const char* Name(int place);
};

}  // namespace yc
