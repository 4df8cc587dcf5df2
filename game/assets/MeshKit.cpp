/*
 * Supplies the shared pieces the mesh builders draw on: poses, colour arithmetic, terrain meshes
 * and repeatable pseudo-random values. Ground and GroundCut place their pieces with Pose and
 * colour them per vertex. Noise blends hashed lattice values and keeps no state, whereas Scatter
 * advances its own state with each call, so the order of its calls matters.
 */
#include "game/assets/MeshKit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"

namespace yc {

// Scale applies first, along the object's own axes, then rotation, then translation. A negative
// scale mirrors, which is how MeshBow makes its lower limb.
Matrix4 MeshKit::Pose(const Vector3& position, const Vector3& eulerDegrees, const Vector3& scale) {
    return glm::scale(glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(Euler(eulerDegrees)), scale);
}

// Clamping lets a factor above 1 brighten until a channel is full; alpha is left as it was.
Color MeshKit::Shade(Color c, float factor) {
    return {Mathf::Clamp01(c.r * factor), Mathf::Clamp01(c.g * factor), Mathf::Clamp01(c.b * factor), c.a};
}

Color MeshKit::Mix(Color a, Color b, float t) {
    return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t), Mathf::Lerp(a.a, b.a, t)};
}

Mesh MeshKit::Mound(float top, float sizeY, int segments, int rings) {
    constexpr float kBuriedMetres = 1.5f;
    // The height on a unit sphere where the cap is cut, for a mound scaled by sizeY. With sizeY 10
    // and top 4 the centre lies at -6 and the cut at 0.45, which is -6 + 4.5 = -1.5, the buried
    // depth. The lower bound of -0.95 holds when the mound stands too high for that; sizeY must
    // not be 0.
    const float fromY = std::max(-0.95f, (sizeY - top - kBuriedMetres) / sizeY);
    return MeshBuilder::SphereCap(1.0f, fromY, segments, rings);
}

Mesh MeshKit::Ground(float size, int cells, const std::function<Color(const Vector3&)>& colorAt) {
    constexpr int kTiles = 4;  // each way
    // Around the range, where the cameras stand, each cell is a part of its own, so the cells near the
    // camera are seen to lie wholly inside the fog's start and are drawn without working out any fog.
    constexpr float kRangeHalfX = 105.0f, kRangeHalfZ = 70.0f;
    // Integer division rounds down to a whole number per tile: 30 cells give 7 per tile and 28
    // across. The cell size below is worked out from the rounded count, so the ground still spans
    // the full size.
    const int tileCells = std::max(1, cells / kTiles);
    const float cell = size / static_cast<float>(tileCells * kTiles);
    const Mesh square = MeshBuilder::Plane(cell, cell, 1, 1);
    const auto centreOf = [&](int x, int z) {
        return Vector3{(static_cast<float>(x) + 0.5f) * cell - size * 0.5f, 0,
                       (static_cast<float>(z) + 0.5f) * cell - size * 0.5f};
    };
    const auto nearRange = [&](int x, int z) {
        // A cell counts by its centre alone, so one straddling the limit falls wholly on one side.
        const Vector3 c = centreOf(x, z);
        return std::abs(c.x) < kRangeHalfX && std::abs(c.z) < kRangeHalfZ;
    };
    MeshBuilder b;
    const auto addCell = [&](int x, int z) {
        Mesh one = square;
        one.colors.resize(one.positions.size());
        // Colours are asked for at the vertex's place on the whole ground, so neighbouring cells
        // get matching colours along a shared edge if colorAt depends on position alone.
        for (std::size_t i = 0; i < one.positions.size(); ++i)
            one.colors[i] = colorAt(one.positions[i] + centreOf(x, z));
        b.Add(one, Pose(centreOf(x, z)));
    };
    for (int tz = 0; tz < kTiles; ++tz)
        for (int tx = 0; tx < kTiles; ++tx) {
            // The tile's cells away from the range together, then those near it one by one.
            const int x0 = tx * tileCells, z0 = tz * tileCells;
            for (int z = z0; z < z0 + tileCells; ++z)
                for (int x = x0; x < x0 + tileCells; ++x)
                    if (!nearRange(x, z)) addCell(x, z);
            b.EndPart();
            for (int z = z0; z < z0 + tileCells; ++z)
                for (int x = x0; x < x0 + tileCells; ++x)
                    if (nearRange(x, z)) {
                        addCell(x, z);
                        b.EndPart();
                    }
        }
    return b.Take();
}

Mesh MeshKit::GroundCut(Color top, Color soilTop, Color soilDeep) {
    constexpr float kFrontZ = -22.0f, kFrom = -300.0f, kTo = 400.0f, kTop = 0.45f, kSoil = 14.0f, kBelow = 0.02f;
    // An upright band facing -z, towards the side view, between two heights, coloured from top to bottom.
    const auto band = [&](float high, float low, Color upper, Color lower) {
        MeshBuilder one;
        one.Add(MeshBuilder::Plane(kTo - kFrom, high - low, 1, 1),
                Pose({(kFrom + kTo) * 0.5f, (high + low) * 0.5f, kFrontZ}, {-90, 0, 0}));
        Mesh m = one.Take();
        // The plane is a single quad, so its vertices lie on the top or bottom edge; comparing
        // with the middle height tells them apart, and the colours blend between.
        for (std::size_t i = 0; i < m.positions.size(); ++i)
            m.colors[i] = m.positions[i].y > (high + low) * 0.5f ? upper : lower;
        return m;
    };
    MeshBuilder b;
    b.Add(band(-kBelow, -kBelow - kTop, top, top));
    // Starts where the first band ends: that one runs from y = -0.02 to -0.47, this one on down to
    // -14.47.
    b.Add(band(-kBelow - kTop, -kBelow - kTop - kSoil, soilTop, soilDeep));
    return b.Take();
}

// The state must not be 0, since shifts and xors of 0 give 0 for good.
float MeshKit::Scatter::Next() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

namespace {
// Hashes a grid point to a value from 0 to 1, both ends included. The casts to unsigned make
// negative coordinates and overflow wrap in a defined way.
float Lattice(int x, int z, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u + seed;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}
// The slope is 0 at both ends, so the noise shows no creases along the lattice lines.
float SmoothStep(float t) { return t * t * (3.0f - 2.0f * t); }
}  // namespace

float MeshKit::Noise(float x, float z, std::uint32_t seed) {
    // Floor, not a plain cast, keeps cells even across zero: -0.3 belongs to cell -1 at fraction
    // 0.7, where a cast would give cell 0 and a negative fraction.
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    const float tx = SmoothStep(x - fx), tz = SmoothStep(z - fz);
    const float a = Mathf::Lerp(Lattice(ix, iz, seed), Lattice(ix + 1, iz, seed), tx);
    const float b = Mathf::Lerp(Lattice(ix, iz + 1, seed), Lattice(ix + 1, iz + 1, seed), tx);
    return Mathf::Lerp(a, b, tz);
}

}  // namespace yc
