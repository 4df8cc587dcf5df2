#pragma once
// The places beside the meadow (MeshMeadow is place 0; the rows are Places'), in the play scene's world
// coordinates like the meadow, and each with its own sky.
// Every place is a ground, the cut of the ground the side view sees, a ridge on the horizon and its own
// scenery, all kept clear of the range and of the side view's line of sight as the meadow's are.
#include <string>
#include <vector>

#include "engine/render/Environment.h"
#include "engine/render/Mesh.h"
#include "game/assets/environments/Places.h"

namespace yc {

class MeshPlaces {
public:
    static constexpr int kFirstPlace = 1, kLastPlace = Places::kCount - 1;

    struct Part {
        std::string name;
        Mesh mesh;
    };
    // The meshes of place kFirstPlace to kLastPlace; an unknown number gives none.
    static std::vector<Part> Build(int place);
    static Environment Sky(int place);
    static const char* Name(int place);
};

}  // namespace yc
