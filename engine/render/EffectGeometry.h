#pragma once
// Turns a draw list's lines, sprites and particles into world-space triangles for one camera: ribbons and
// squares that face it. Pure CPU work, redone every frame into buffers that are kept.
// Items are ordered by sort order, then far to near; consecutive items with the same texture and blend
// share a command, i.e. a draw call.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"

namespace yc {

struct EffectVertex {
    Vector3 position;
    Vector2 uv;           // v up from the texture's bottom row
    std::uint32_t color;  // Color32::Packed
};

struct EffectCommand {
    TextureHandle texture{};
    BlendMode blend = BlendMode::Alpha;
    std::uint32_t firstIndex = 0, indexCount = 0;
};

class EffectGeometry {
public:
    void Build(const CameraView& view, const DrawList& list);

    const std::vector<EffectVertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    const std::vector<EffectCommand>& Commands() const { return commands_; }

private:
    enum class Kind : std::uint8_t { Line, Sprite, Particles };
    struct Item {
        Kind kind;
        std::uint32_t index;
        int sortOrder;
        float distance;
    };
    struct Basis {
        Vector3 position, right, up, forward;
        bool orthographic;
    };
    void Begin(TextureHandle texture, BlendMode blend);
    void Quad(const Vector3 corners[4], const Rect& uv, std::uint32_t color);
    void AddLine(const Basis& basis, const DrawList& list, const LineDraw& line);
    void AddSprite(const Basis& basis, const SpriteDraw& sprite);
    void AddParticles(const Basis& basis, const DrawList& list, const ParticleDraw& batch);

    std::vector<Item> items_;
    std::vector<EffectVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<EffectCommand> commands_;
};

}  // namespace yc
