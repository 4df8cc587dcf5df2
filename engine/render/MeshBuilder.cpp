/*
 * Generates primitive meshes and merges meshes into one. The static primitives each fill a fresh
 * mesh through Writer, which winds a triangle by the normals of its vertices, so those must be
 * written first. Round shapes walk the angle around y and write the starting column again at the
 * full turn. Merging keeps its state in mesh_ and partStart_: Add appends, EndPart turns the
 * indices since partStart_ into a part, and Take hands the mesh over and resets both.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Assert.h"

namespace yc {
namespace {

constexpr float kTau = 2.0f * Mathf::PI;

// Appends vertices and triangles to a mesh, keeping the four vertex arrays the same length.
class Writer {
public:
    explicit Writer(Mesh& mesh) : mesh_(mesh) {}

    // Pushes to all four arrays at once, so an index names the same vertex in each and Validate's
    // count checks hold.
    std::uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(n);
        mesh_.uvs.push_back(uv);
        mesh_.colors.push_back(Color::White());
        return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
    }

    // Winds the triangle so that it faces the way its vertex normals point, which is what the renderer's
    // culling needs; writing each primitive's order by hand is where such meshes usually go wrong.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& p = mesh_.positions;
        const auto& n = mesh_.normals;
        // With a = (0,0,0), b = (1,0,0), c = (0,0,1) the cross product is (0,-1,0). Against three
        // normals of (0,1,0) the dot product is -3, so b and c are swapped and the face points up.
        // Only the sign counts, so nothing is normalised.
        const Vector3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    // a-b-c-d around the quad's edge.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        // Both halves share the diagonal a-c and are wound separately, so the corners may run
        // either way round, but a crossed order would make the halves overlap.
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

private:
    Mesh& mesh_;
};

Vector3 Around(float angle) { return {std::cos(angle), 0.0f, std::sin(angle)}; }

// A fan or ring in the plane y = height facing along up (+1 or -1).
void FlatRing(Writer& w, float inner, float outer, float height, float up, int segments) {
    const Vector3 normal{0, up, 0};
    // Lays the texture flat over the whole disc: with outer = 2, the point at r = 1 along +x gets
    // u = 0.5 + 0.5 * 1 / 2 = 0.75.
    auto uvAt = [&](const Vector3& dir, float r) {
        return Vector2{0.5f + 0.5f * dir.x * r / outer, 0.5f + 0.5f * dir.z * r / outer};
    };
    // Without a hole the inner circle shrinks to a point and half of each quad would have no area,
    // so a fan is built instead.
    if (inner <= 0) {
        const std::uint32_t centre = w.Vertex({0, height, 0}, normal, {0.5f, 0.5f});
        std::uint32_t previous = 0;
        for (int i = 0; i <= segments; ++i) {
            const Vector3 dir = Around(kTau * i / segments);
            const std::uint32_t v = w.Vertex(dir * outer + Vector3{0, height, 0}, normal, uvAt(dir, outer));
            if (i > 0) w.Triangle(centre, previous, v);
            previous = v;
        }
        return;
    }
    std::uint32_t prevIn = 0, prevOut = 0;
    for (int i = 0; i <= segments; ++i) {
        const Vector3 dir = Around(kTau * i / segments);
        const std::uint32_t in = w.Vertex(dir * inner + Vector3{0, height, 0}, normal, uvAt(dir, inner));
        const std::uint32_t out = w.Vertex(dir * outer + Vector3{0, height, 0}, normal, uvAt(dir, outer));
        if (i > 0) w.Quad(prevIn, prevOut, out, in);
        prevIn = in, prevOut = out;
    }
}

void CheckSegments(int segments) { YC_ASSERT(segments >= 3, "round shapes need at least 3 segments"); }

// Rows of a latitude-longitude surface: each row is a circle of the given radius at the given height with
// the given normal elevation; consecutive rows are joined, and rows of zero radius (poles) make triangles.
struct LatitudeRow {
    float radius, height, normalElevation, v;
};

// Each row writes segments + 1 vertices in one run, so vertex i of a row is its first index plus
// i; the joining loop finds its four corners that way.
void LatitudeSurface(Writer& w, const LatitudeRow* rows, int rowCount, int segments) {
    std::uint32_t previousRowStart = 0;
    for (int r = 0; r < rowCount; ++r) {
        const LatitudeRow& row = rows[r];
        std::uint32_t first = 0;
        for (int i = 0; i <= segments; ++i) {
            const Vector3 dir = Around(kTau * i / segments);
            // The normal comes from the row's elevation, not its position, so a pole still gets
            // one and Capsule's two equator rows form a shaft with level normals.
            const Vector3 normal = dir * std::cos(row.normalElevation) + Vector3{0, std::sin(row.normalElevation), 0};
            const std::uint32_t v =
                w.Vertex(dir * row.radius + Vector3{0, row.height, 0}, normal, {float(i) / segments, row.v});
            if (i == 0) first = v;
        }
        if (r > 0) {
            const LatitudeRow& below = rows[r - 1];
            for (int i = 0; i < segments; ++i) {
                const std::uint32_t a = previousRowStart + i, b = previousRowStart + i + 1;
                const std::uint32_t c = first + i + 1, d = first + i;
                // At a pole the whole row lies on one point: a and b coincide below, c and d
                // above. The triangle using both would have no area and is left out. Callers must
                // pass a radius of exactly 0 for a pole to be recognised above the first row.
                if (below.radius <= 0) {
                    w.Triangle(a, c, d);
                } else if (row.radius <= 0) {
                    w.Triangle(a, b, d);
                } else {
                    w.Quad(a, b, c, d);
                }
            }
        }
        previousRowStart = first;
    }
}

}  // namespace

Mesh MeshBuilder::Box(const Vector3& size) {
    Mesh mesh;
    Writer w(mesh);
    const Vector3 half = size * 0.5f;
    struct Face {
        Vector3 normal, right, up;
    };
    // right and up as seen from outside the face, so textures are not mirrored.
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Face& f : faces) {
        // The products are per component: for size (2,4,6) the +x face has c = (1,0,0), r =
        // (0,0,3) and u = (0,2,0). Each face writes its own four vertices, because a shared corner
        // could hold only one normal and the edges would shade round.
        const Vector3 c = f.normal * half, r = f.right * half, u = f.up * half;
        const std::uint32_t a = w.Vertex(c - r - u, f.normal, {0, 0});
        const std::uint32_t b = w.Vertex(c + r - u, f.normal, {1, 0});
        const std::uint32_t d = w.Vertex(c + r + u, f.normal, {1, 1});
        const std::uint32_t e = w.Vertex(c - r + u, f.normal, {0, 1});
        w.Quad(a, b, d, e);
    }
    return mesh;
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments, bool caps) {
    CheckSegments(segments);
    Mesh mesh;
    Writer w(mesh);
    const float h = height * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float a0 = kTau * i / segments, a1 = kTau * (i + 1) / segments;
        const Vector3 d0 = Around(a0), d1 = Around(a1);
        const float u0 = float(i) / segments, u1 = float(i + 1) / segments;
        // Neighbouring quads share their edge vertices, so the side shades smoothly; the seam is duplicated.
        if (i == 0) {
            w.Vertex(d0 * radius + Vector3{0, -h, 0}, d0, {u0, 0});
            w.Vertex(d0 * radius + Vector3{0, h, 0}, d0, {u0, 1});
        }
        // The last two vertices are the bottom and top of the previous edge. This must be read
        // before the next pair is written.
        const auto base = static_cast<std::uint32_t>(mesh.positions.size()) - 2;
        w.Vertex(d1 * radius + Vector3{0, -h, 0}, d1, {u1, 0});
        w.Vertex(d1 * radius + Vector3{0, h, 0}, d1, {u1, 1});
        w.Quad(base, base + 2, base + 3, base + 1);
    }
    if (caps) {
        // The caps write their own rim vertices with vertical normals, which keeps the edge to the
        // side sharp.
        FlatRing(w, 0, radius, h, 1, segments);
        FlatRing(w, 0, radius, -h, -1, segments);
    }
    return mesh;
}

Mesh MeshBuilder::Disc(float radius, int segments) {
    CheckSegments(segments);
    Mesh mesh;
    Writer w(mesh);
    FlatRing(w, 0, radius, 0, 1, segments);
    return mesh;
}

Mesh MeshBuilder::Annulus(float innerRadius, float outerRadius, int segments) {
    CheckSegments(segments);
    YC_ASSERT(innerRadius >= 0 && innerRadius < outerRadius, "an annulus needs 0 <= inner < outer");
    Mesh mesh;
    Writer w(mesh);
    FlatRing(w, innerRadius, outerRadius, 0, 1, segments);
    return mesh;
}

Mesh MeshBuilder::Cone(float radius, float height, int segments) {
    CheckSegments(segments);
    Mesh mesh;
    Writer w(mesh);
    // The side normal is perpendicular to the slant line from rim (radius, 0) to apex (0, height).
    const float slant = std::sqrt(radius * radius + height * height);
    // These are the normal's horizontal and vertical shares. For radius 3 and height 4 the slant
    // is 5, giving 0.8 and 0.6; against the slant direction (-3, 4) that is -2.4 + 2.4 = 0.
    const float out = height / slant, up = radius / slant;
    for (int i = 0; i < segments; ++i) {
        const float a0 = kTau * i / segments, a1 = kTau * (i + 1) / segments, mid = (a0 + a1) * 0.5f;
        const Vector3 d0 = Around(a0), d1 = Around(a1), dm = Around(mid);
        const std::uint32_t r0 = w.Vertex(d0 * radius, d0 * out + Vector3{0, up, 0}, {float(i) / segments, 0});
        const std::uint32_t r1 = w.Vertex(d1 * radius, d1 * out + Vector3{0, up, 0}, {float(i + 1) / segments, 0});
        // One apex per segment, with the normal of the segment's middle, so the tip shades without a pinch.
        const std::uint32_t apex = w.Vertex({0, height, 0}, dm * out + Vector3{0, up, 0}, {(i + 0.5f) / segments, 1});
        w.Triangle(r0, r1, apex);
    }
    FlatRing(w, 0, radius, 0, -1, segments);
    return mesh;
}

Mesh MeshBuilder::Sphere(float radius, int segments, int rings) {
    CheckSegments(segments);
    YC_ASSERT(rings >= 2, "a sphere needs at least 2 rings");
    Mesh mesh;
    Writer w(mesh);
    std::vector<LatitudeRow> rows;
    for (int r = 0; r <= rings; ++r) {
        const float elevation = -Mathf::PI * 0.5f + Mathf::PI * r / rings;
        // The cosine of a rounded quarter turn is not exactly zero, so the poles are set to 0 by
        // hand; otherwise LatitudeSurface could take them for ordinary rows.
        const float ringRadius = (r == 0 || r == rings) ? 0.0f : radius * std::cos(elevation);
        rows.push_back({ringRadius, radius * std::sin(elevation), elevation, float(r) / rings});
    }
    LatitudeSurface(w, rows.data(), static_cast<int>(rows.size()), segments);
    return mesh;
}

Mesh MeshBuilder::SphereCap(float radius, float fromY, int segments, int rings) {
    CheckSegments(segments);
    YC_ASSERT(rings >= 1, "a sphere cap needs at least 1 ring");
    YC_ASSERT(fromY > -radius && fromY < radius, "a sphere cap starts inside the sphere");
    Mesh mesh;
    Writer w(mesh);
    // The assert keeps the ratio strictly between -1 and 1, so the first row has a radius above
    // zero and only the last is a pole. For radius 10 and fromY 5, lowest is 30 degrees, and 3
    // rings give rows at 30, 50, 70 and 90.
    const float lowest = std::asin(fromY / radius);
    std::vector<LatitudeRow> rows;
    for (int r = 0; r <= rings; ++r) {
        const float elevation = lowest + (Mathf::PI * 0.5f - lowest) * r / rings;
        const float ringRadius = r == rings ? 0.0f : radius * std::cos(elevation);
        rows.push_back({ringRadius, radius * std::sin(elevation), elevation, float(r) / rings});
    }
    LatitudeSurface(w, rows.data(), static_cast<int>(rows.size()), segments);
    return mesh;
}

Mesh MeshBuilder::Plane(float width, float depth, int cellsX, int cellsZ) {
    YC_ASSERT(cellsX >= 1 && cellsZ >= 1, "a plane needs at least one cell each way");
    Mesh mesh;
    Writer w(mesh);
    for (int z = 0; z <= cellsZ; ++z) {
        for (int x = 0; x <= cellsX; ++x) {
            const float u = float(x) / cellsX, v = float(z) / cellsZ;
            w.Vertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    }
    // Vertices were written row by row along x, cellsX + 1 to a row: with cellsX = 2, at(1, 2) is
    // 2 * 3 + 1 = 7.
    const auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (cellsX + 1) + x); };
    for (int z = 0; z < cellsZ; ++z) {
        for (int x = 0; x < cellsX; ++x) w.Quad(at(x, z), at(x + 1, z), at(x + 1, z + 1), at(x, z + 1));
    }
    return mesh;
}

Mesh MeshBuilder::Capsule(float radius, float height, int segments, int capRings) {
    CheckSegments(segments);
    YC_ASSERT(capRings >= 1, "a capsule needs at least one ring per cap");
    Mesh mesh;
    Writer w(mesh);
    // Half the straight part: height 2 and radius 0.5 give 0.5. A height below two radii clamps to
    // 0, which leaves a sphere.
    const float shaft = std::max(0.0f, height - 2.0f * radius) * 0.5f;
    std::vector<LatitudeRow> rows;
    // The bottom cap ends and the top cap starts at the equator; joining those two rows makes the shaft.
    for (int half = 0; half < 2; ++half) {
        for (int r = 0; r <= capRings; ++r) {
            const float elevation = Mathf::PI * 0.5f * (half == 0 ? float(r) / capRings - 1.0f : float(r) / capRings);
            const bool pole = (half == 0 && r == 0) || (half == 1 && r == capRings);
            const float y = radius * std::sin(elevation) + (half == 0 ? -shaft : shaft);
            const float v = (y + shaft + radius) / (2.0f * (shaft + radius));
            rows.push_back({pole ? 0.0f : radius * std::cos(elevation), y, elevation, v});
        }
    }
    LatitudeSurface(w, rows.data(), static_cast<int>(rows.size()), segments);
    return mesh;
}

Mesh MeshBuilder::Limb(const LimbShape& s) {
    YC_ASSERT(s.segments >= 1 && s.length > 0, "a limb needs a length and at least one segment");
    Mesh mesh;
    Writer w(mesh);
    const float bend = s.bendDegrees * Mathf::Deg2Rad;
    struct Section {
        Vector3 centre, tangent, back;  // back points away from the archer (+z at the grip)
        float halfWidth, halfThickness;
    };
    auto sectionAt = [&](float t) {
        const float phi = bend * t;
        Vector3 centre{0, s.length * t, 0};
        // A straight bar has no finite radius, so a bend near zero skips the division. Otherwise
        // length / bend makes the arc exactly length long: length 1 bent by 90 degrees has radius
        // 0.637 and its tip at y = 0.637, z = -0.637.
        if (std::abs(bend) > 1e-5f) {
            const float radius = s.length / bend;
            centre = {0, radius * std::sin(phi), -radius * (1.0f - std::cos(phi))};
        }
        return Section{centre,
                       {0, std::cos(phi), -std::sin(phi)},
                       {0, std::sin(phi), std::cos(phi)},
                       Mathf::Lerp(s.baseWidth, s.tipWidth, t) * 0.5f,
                       Mathf::Lerp(s.baseThickness, s.tipThickness, t) * 0.5f};
    };
    // Four faces along the limb, each with its own vertices so the edges stay sharp. Each face is given by
    // its two edge corners as (across, back) signs.
    const Vector3 across{1, 0, 0};
    const float sides[4][2][2] = {
        {{-1, 1}, {1, 1}},    // back face: corners at back = +1
        {{1, -1}, {-1, -1}},  // front face
        {{1, 1}, {1, -1}},    // right face: across = +1
        {{-1, -1}, {-1, 1}},  // left face
    };
    for (int side = 0; side < 4; ++side) {
        std::uint32_t previous = 0;
        for (int i = 0; i <= s.segments; ++i) {
            const float t = float(i) / s.segments;
            const Section sec = sectionAt(t);
            const Vector3 normal = side == 0 ? sec.back : side == 1 ? -sec.back : side == 2 ? across : -across;
            std::uint32_t first = 0;
            for (int corner = 0; corner < 2; ++corner) {
                const float a = sides[side][corner][0], b = sides[side][corner][1];
                const Vector3 p = sec.centre + across * (a * sec.halfWidth) + sec.back * (b * sec.halfThickness);
                const std::uint32_t v = w.Vertex(p, normal, {float(corner), t});
                if (corner == 0) first = v;
            }
            // Each section writes two vertices, so adding 1 gives its second corner, and this
            // order walks around the quad.
            if (i > 0) w.Quad(previous, previous + 1, first + 1, first);
            previous = first;
        }
    }
    for (int end = 0; end < 2; ++end) {
        const Section sec = sectionAt(float(end));
        const Vector3 normal = end == 0 ? -sec.tangent : sec.tangent;
        std::uint32_t corners[4];
        const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int c = 0; c < 4; ++c) {
            const Vector3 p =
                sec.centre + across * (signs[c][0] * sec.halfWidth) + sec.back * (signs[c][1] * sec.halfThickness);
            corners[c] = w.Vertex(p, normal, {signs[c][0] * 0.5f + 0.5f, signs[c][1] * 0.5f + 0.5f});
        }
        w.Quad(corners[0], corners[1], corners[2], corners[3]);
    }
    return mesh;
}

MeshBuilder& MeshBuilder::Add(const Mesh& part, const Matrix4& transform, Color tint) {
    YC_ASSERT(part.Validate(), "merging a malformed mesh");
    const glm::mat3 linear(transform);
    // The inverse transpose keeps normals square to the surface under uneven scale: doubling x
    // turns the slope (1,-1,0) into (2,-1,0) and the normal (1,1,0) into (0.5,1,0), whose dot
    // product is 0. The transform must be invertible, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // A negative determinant, as from scale (1,-1,1), reverses the winding while the normals still
    // point out, so b and c trade places below: with base 24, triangle 0, 1, 2 becomes 24, 26, 25.
    const bool mirrored = glm::determinant(linear) < 0;
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        mesh_.positions.push_back(Vector3(transform * Vector4(part.positions[i], 1.0f)));
        // Missing arrays are filled with defaults, so the merged mesh keeps one entry per position
        // in each, whatever mix of parts goes in.
        const Vector3 n = part.normals.empty() ? kUp : part.normals[i];
        mesh_.normals.push_back(glm::normalize(normalMatrix * n));
        const Color c = part.colors.empty() ? Color::White() : part.colors[i];
        mesh_.colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        mesh_.uvs.push_back(part.uvs.empty() ? Vector2{0, 0} : part.uvs[i]);
    }
    for (std::size_t i = 0; i < part.indices.size(); i += 3) {
        const std::uint32_t a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
        if (mirrored) {
            mesh_.indices.insert(mesh_.indices.end(), {base + a, base + c, base + b});
        } else {
            mesh_.indices.insert(mesh_.indices.end(), {base + a, base + b, base + c});
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::EndPart() {
    const auto end = static_cast<std::uint32_t>(mesh_.indices.size());
    // Keeps repeated calls from making empty parts, and guards the read of the first index just
    // below.
    if (end == partStart_) return *this;
    Vector3 low = mesh_.positions[mesh_.indices[partStart_]], high = low;
    for (std::uint32_t i = partStart_; i < end; ++i) {
        low = glm::min(low, mesh_.positions[mesh_.indices[i]]);
        high = glm::max(high, mesh_.positions[mesh_.indices[i]]);
    }
    // The centre is the middle of the box around the vertices this run uses, and the radius then
    // grows to the farthest of them. A square from (0,0,0) to (2,0,2) gets centre (1,0,1), radius
    // 1.41 and, from its diagonal, longestEdge 2.83.
    Mesh::Part part{partStart_, end - partStart_, (low + high) * 0.5f, 0.0f};
    for (std::uint32_t i = partStart_; i < end; ++i)
        part.radius = std::max(part.radius, glm::length(mesh_.positions[mesh_.indices[i]] - part.centre));
    for (std::uint32_t i = partStart_; i < end; i += 3) {
        const Vector3 &a = mesh_.positions[mesh_.indices[i]], &b = mesh_.positions[mesh_.indices[i + 1]],
                      &c = mesh_.positions[mesh_.indices[i + 2]];
        part.longestEdge = std::max({part.longestEdge, glm::length(b - a), glm::length(c - b), glm::length(a - c)});
    }
    mesh_.parts.push_back(part);
    partStart_ = end;
    return *this;
}

Mesh MeshBuilder::Take() {
    // Parts must cover every index or Validate fails, so triangles added after the last EndPart
    // are closed here. A builder that never called EndPart keeps no parts, and its mesh is drawn
    // whole.
    if (!mesh_.parts.empty()) EndPart();
    Mesh out = std::move(mesh_);
    // A moved-from vector's contents are unspecified, so the arrays are emptied explicitly before
    // the builder is used again.
    mesh_.Clear();
    partStart_ = 0;
    return out;
}

}  // namespace yc
