#pragma once
// A polyline drawn through its points, in world space (the bow string).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace yc {

class LineRenderer : public Behaviour {
public:
    float startWidth = 0.02f;  // world units
    float endWidth = 0.02f;
    Color color{0.9f, 0.9f, 0.85f, 1.0f};

    int positionCount() const { return static_cast<int>(points_.size()); }
    void SetPositionCount(int count) { points_.resize(static_cast<std::size_t>(count < 0 ? 0 : count)); }
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    const std::vector<Vector3>& points() const { return points_; }

private:
    std::vector<Vector3> points_ = std::vector<Vector3>(2, Vector3(0));
};

}  // namespace yc
