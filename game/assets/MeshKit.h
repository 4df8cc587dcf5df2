#pragma once
// Small tools shared by the procedural meshes: poses as matrices, colour shading and a repeatable
// scatter that never touches the game's seeded random source (a mesh must not change how a match plays).
#include <cstdint>

#include "engine/core/Math.h"

namespace yc {

class MeshKit {
public:
    // Moves, then turns (Euler degrees, the engine's order), then scales: the pose of a part in its mesh.
    static Matrix4 Pose(const Vector3& position, const Vector3& eulerDegrees = {0, 0, 0},
                        const Vector3& scale = {1, 1, 1});
    // A colour made lighter (factor > 1) or darker (< 1), alpha kept.
    static Color Shade(Color c, float factor);
    static Color Mix(Color a, Color b, float t);

    // A repeatable scatter of numbers in [0, 1): the same seed gives the same sequence on every machine.
    class Scatter {
    public:
        explicit Scatter(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
        float Next();
        float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

    private:
        std::uint32_t state_;
    };
    // A smooth value noise in [0, 1] over the plane, for colour patches on grass.
    static float Noise(float x, float z, std::uint32_t seed);
};

}  // namespace yc
