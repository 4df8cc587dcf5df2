#pragma once
// Small tools shared by the procedural meshes: poses as matrices, colour shading and a repeatable
// scatter that never touches the game's seeded random source (a mesh must not change how a match plays).
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace yc {

class MeshKit {
public:
    // How finely the scenery's trees are cut. They are seen from twenty metres away at the nearest and
    // mostly from a hundred or more, a few dozen pixels tall, where more facets do not show but cost the
    // software rasteriser per triangle. A trunk's ends are never seen (one stands on the ground, the
    // other inside the crown or looks up), so trunks and stems are open tubes.
    static constexpr int kConeSegments = 7, kCrownSegments = 7, kCrownRings = 5;
    static constexpr bool kTrunkCaps = false;

    // Moves, then turns (Euler degrees, the engine's order), then scales: the pose of a part in its mesh.
    static Matrix4 Pose(const Vector3& position, const Vector3& eulerDegrees = {0, 0, 0},
                        const Vector3& scale = {1, 1, 1});
    // A colour made lighter (factor > 1) or darker (< 1), alpha kept.
    static Color Shade(Color c, float factor);
    static Color Mix(Color a, Color b, float t);
    // A mound rising `top` metres out of flat ground at y = 0: the part above the ground of a unit sphere
    // that, scaled by `size` and placed at (0, top - size.y, 0), makes the hill. Only a little of the
    // buried part is kept (so no gap shows at the foot); the rest is never seen and costs triangles.
    static Mesh Mound(float top, float sizeY, int segments, int rings);
    // Flat ground `size` metres square on y = 0 facing up, cut into cells × cells squares and coloured by
    // colorAt(position) at each corner. Its Mesh::Parts are square tiles far from the range and single
    // cells near it, so the renderer draws only what is in view, and the cells near a camera without fog.
    static Mesh Ground(float size, int cells, const std::function<Color(const Vector3&)>& colorAt);
    // The cut through the ground that the orthographic side view (at z = -30, looking +z, level with the
    // ground) sees below the horizon: a thin top layer over soil that darkens downwards, from x = -300 to
    // 400 at z = -22. Only its face towards that view is made: from above it would lie under the ground,
    // where it cost the rasteriser a second coat of every ground pixel near the bow and never showed.
    static Mesh GroundCut(Color top, Color soilTop, Color soilDeep);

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
