#pragma once
// Procedural meshes: primitives with outward normals and uvs, and merging of parts into one mesh.
//
// Every primitive is white (vertex colour 1) and centred on the origin unless said otherwise; lengths are in
// metres. Round shapes take a segment count around their axis (at least 3). Flat shapes (plane, disc,
// annulus) lie in the XZ plane facing +y; rotate them by Euler(-90, 0, 0) to face -z, towards a camera that
// looks along +z.
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace yc {

// A bow limb: a bar that starts at the origin going up +y and bends back towards -z along a circular arc,
// tapering from base to tip. Mirror it with a scale of (1, -1, 1) for the lower limb.
struct LimbShape {
    float length = 0.8f;          // along the curve, metres
    float baseWidth = 0.045f;     // across the bow (x) at the grip end, metres
    float tipWidth = 0.015f;      // across the bow at the tip, metres
    float baseThickness = 0.03f;  // front to back at the grip end, metres
    float tipThickness = 0.012f;  // front to back at the tip, metres
    float bendDegrees = 35.0f;    // how far the tangent has turned at the tip; 0 gives a straight bar
    int segments = 12;            // sections along the length, at least 1
};

class MeshBuilder {
public:
    static Mesh Box(const Vector3& size);
    // Axis along y, from -height/2 to +height/2; caps are flat discs facing up and down.
    static Mesh Cylinder(float radius, float height, int segments, bool caps = true);
    static Mesh Disc(float radius, int segments);
    // A flat ring between two radii, e.g. one scoring ring of a target face.
    static Mesh Annulus(float innerRadius, float outerRadius, int segments);
    // Base disc at y = 0 facing down, apex at y = height.
    static Mesh Cone(float radius, float height, int segments);
    // rings counts the bands from pole to pole (at least 2).
    static Mesh Sphere(float radius, int segments, int rings);
    // The part of a sphere above the height fromY (-radius < fromY < radius), open below: a mound whose
    // lower part lies under the ground. Its rings bands are spread evenly from fromY up to the pole, so
    // all of them shape what is seen (at least 1).
    static Mesh SphereCap(float radius, float fromY, int segments, int rings);
    // width along x, depth along z, split into cellsX × cellsZ squares (a grid of shared vertices).
    static Mesh Plane(float width, float depth, int cellsX, int cellsZ);
    // Axis along y; height is the whole length, caps included (at least 2 × radius). capRings bands per cap.
    static Mesh Capsule(float radius, float height, int segments, int capRings);
    static Mesh Limb(const LimbShape& shape);

    // Appends part moved by transform, its vertex colours multiplied by tint. A mirroring transform keeps
    // faces pointing outwards: its triangles are rewound. The part's own parts are not kept.
    MeshBuilder& Add(const Mesh& part, const Matrix4& transform = Matrix4(1.0f), Color tint = Color::White());
    // Makes what was added since the last call (or the start) one Mesh::Part, so the renderer can skip it
    // when it is out of view. Nothing added: no part. Take closes the last one.
    MeshBuilder& EndPart();
    const Mesh& Peek() const { return mesh_; }
    // Hands over the merged mesh and starts again empty.
    Mesh Take();

private:
    Mesh mesh_;
    std::uint32_t partStart_ = 0;  // first index of the part being added to
};

}  // namespace yc
