/*
 * Build notes each line, sprite and particle batch as a small item with its sort order and camera
 * distance, sorts the items, then emits their triangles in that order. The Add methods call Begin,
 * which continues or opens a command, before they append geometry and raise that command's index
 * count. Indices count from the start of the shared vertex buffer, and the commands cover
 * back-to-back ranges of one index buffer.
 */
#include "engine/render/EffectGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Color32.h"

namespace yc {
namespace {
constexpr float kTiny = 1e-6f;
}  // namespace

void EffectGeometry::Build(const CameraView& view, const DrawList& list) {
    items_.clear();
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    // The rows of the view matrix are the camera's axes in the world.
    const Matrix4& v = view.view;
    // glm stores columns first, so v[0][0], v[1][0], v[2][0] is the top row. The last test tells
    // the projections apart: that element is 1 in an orthographic matrix and 0 in a perspective
    // one.
    const Basis basis{view.position, glm::normalize(Vector3(v[0][0], v[1][0], v[2][0])),
                      glm::normalize(Vector3(v[0][1], v[1][1], v[2][1])),
                      glm::normalize(Vector3(v[0][2], v[1][2], v[2][2])), view.projection[3][3] == 1.0f};
    const auto distance = [&](const Vector3& p) { return glm::length(p - view.position); };

    const auto& lines = list.Lines();
    const auto& points = list.LinePoints();
    for (std::uint32_t i = 0; i < lines.size(); ++i) {
        const LineDraw& l = lines[i];
        // A ribbon sorts by the midpoint of its two ends, whatever lies between. DrawList::AddLine
        // drops lines of under two points, so both ends exist.
        const Vector3 middle = (points[l.firstPoint] + points[l.firstPoint + l.pointCount - 1]) * 0.5f;
        items_.push_back({Kind::Line, i, l.sortOrder, distance(middle)});
    }
    const auto& sprites = list.Sprites();
    for (std::uint32_t i = 0; i < sprites.size(); ++i) {
        items_.push_back({Kind::Sprite, i, sprites[i].sortOrder, distance(Vector3(sprites[i].world[3]))});
    }
    const auto& batches = list.ParticleBatches();
    const auto& particles = list.Particles();
    for (std::uint32_t i = 0; i < batches.size(); ++i) {
        // A batch sorts as a whole by its particles' mean position; inside it they keep list
        // order. The count is not zero here, as DrawList::AddParticles drops empty batches.
        Vector3 sum{0.0f};
        for (std::uint32_t k = 0; k < batches[i].count; ++k) sum += particles[batches[i].first + k].position;
        items_.push_back({Kind::Particles, i, batches[i].sortOrder, distance(sum / float(batches[i].count))});
    }
    // Items equal in both keys come out in no fixed order, since std::sort is not stable.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
        return a.distance > b.distance;
    });
    for (const Item& item : items_) {
        switch (item.kind) {
            case Kind::Line:
                AddLine(basis, list, lines[item.index]);
                break;
            case Kind::Sprite:
                AddSprite(basis, sprites[item.index]);
                break;
            case Kind::Particles:
                AddParticles(basis, list, batches[item.index]);
                break;
        }
    }
}

// Only the last command is compared, because reaching back to an earlier one would break the
// drawing order: textures A, B, A give three commands.
void EffectGeometry::Begin(TextureHandle texture, BlendMode blend) {
    if (blend == BlendMode::Opaque) blend = BlendMode::Alpha;  // these never write depth, so they always blend
    if (commands_.empty() || commands_.back().texture != texture || commands_.back().blend != blend) {
        commands_.push_back({texture, blend, static_cast<std::uint32_t>(indices_.size()), 0});
    }
}

// corners: bottom-left, bottom-right, top-right, top-left of the image.
void EffectGeometry::Quad(const Vector3 corners[4], const Rect& uv, std::uint32_t color) {
    // Needs a Begin first, whose command takes the six indices. With 8 vertices already stored,
    // the quad adds 8, 9, 10 and 8, 10, 11.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({corners[0], {uv.x, uv.y}, color});
    vertices_.push_back({corners[1], {uv.xMax(), uv.y}, color});
    vertices_.push_back({corners[2], {uv.xMax(), uv.yMax()}, color});
    vertices_.push_back({corners[3], {uv.x, uv.yMax()}, color});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    commands_.back().indexCount += 6;
}

void EffectGeometry::AddLine(const Basis& basis, const DrawList& list, const LineDraw& line) {
    Begin({}, BlendMode::Alpha);
    const Vector3* p = list.LinePoints().data() + line.firstPoint;
    const std::uint32_t n = line.pointCount;
    const std::uint32_t color = Color32::From(line.color).Packed();
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        // The tangent at a joint averages its two segments, so the ribbon bends without gaps.
        Vector3 tangent = p[std::min(i + 1, n - 1)] - p[i == 0 ? 0 : i - 1];
        // An orthographic camera looks along one direction everywhere, so its position plays no
        // part; in perspective the ribbon turns to the camera point by point.
        const Vector3 toCamera = basis.orthographic ? -basis.forward : basis.position - p[i];
        Vector3 side = glm::cross(tangent, toCamera);
        const float length = glm::length(side);
        // The cross product vanishes when the points around this one coincide or the line runs
        // straight at the camera; the camera's right axis then keeps the ribbon's width.
        side = length > kTiny ? side / length : basis.right;
        side *= line.width * 0.5f;
        // Runs from 0 to 1 by point number, not by length: of 5 points, the second gets 0.25.
        const float t = n > 1 ? float(i) / float(n - 1) : 0.0f;
        vertices_.push_back({p[i] - side, {t, 0}, color});
        vertices_.push_back({p[i] + side, {t, 1}, color});
    }
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        const std::uint32_t a = base + 2 * i;
        indices_.insert(indices_.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
    commands_.back().indexCount += (n - 1) * 6;
}

void EffectGeometry::AddSprite(const Basis& basis, const SpriteDraw& s) {
    // Leaving before Begin keeps an invisible sprite from splitting its neighbours' shared
    // command.
    if (s.color.a <= 0) return;
    Begin(s.texture, s.blend);
    const std::uint32_t color = Color32::From(s.color).Packed();
    const Vector2 half = s.size * 0.5f;
    Vector3 corners[4];
    if (s.billboard) {
        const Vector3 centre(s.world[3]);
        const float a = s.rotationDegrees * Mathf::Deg2Rad;
        // Positive angles turn counter-clockwise on the screen: at 90 degrees right becomes up,
        // and up becomes minus right.
        const Vector3 right = basis.right * std::cos(a) + basis.up * std::sin(a);
        const Vector3 up = basis.up * std::cos(a) - basis.right * std::sin(a);
        corners[0] = centre - right * half.x - up * half.y;
        corners[1] = centre + right * half.x - up * half.y;
        corners[2] = centre + right * half.x + up * half.y;
        corners[3] = centre - right * half.x + up * half.y;
    } else {
        const Vector2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        for (int i = 0; i < 4; ++i) corners[i] = Vector3(s.world * Vector4(local[i], 0.0f, 1.0f));
    }
    Quad(corners, s.uv, color);
}

void EffectGeometry::AddParticles(const Basis& basis, const DrawList& list, const ParticleDraw& batch) {
    Begin(batch.texture, batch.blend);
    const Particle* particles = list.Particles().data() + batch.first;
    for (std::uint32_t i = 0; i < batch.count; ++i) {
        const Particle& p = particles[i];
        if (p.color.a <= 0 || p.size <= 0) continue;
        Vector3 along = basis.up, across = basis.right;
        float halfLength = p.size * 0.5f;
        if (batch.velocityStretch > 0) {
            // Stretch along the velocity as it appears on the screen.
            const Vector3 onScreen = p.velocity - basis.forward * glm::dot(p.velocity, basis.forward);
            const float speed = glm::length(onScreen);
            // A particle moving straight along the view axis has no direction on the screen and
            // stays an unrotated square.
            if (speed > kTiny) {
                along = onScreen / speed;
                across = glm::normalize(glm::cross(along, basis.forward));
                // The length grows by speed times stretch, half at each end: size 0.1, speed 10
                // and stretch 0.02 give 0.05 + 0.1 = 0.15, so 0.3 in all.
                halfLength += speed * batch.velocityStretch * 0.5f;
            }
        }
        const float halfWidth = p.size * 0.5f;
        const Vector3 corners[4] = {
            p.position - across * halfWidth - along * halfLength, p.position + across * halfWidth - along * halfLength,
            p.position + across * halfWidth + along * halfLength, p.position - across * halfWidth + along * halfLength};
        Quad(corners, {0, 0, 1, 1}, Color32::From(p.color).Packed());
    }
}

}  // namespace yc
