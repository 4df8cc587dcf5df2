/*
 * Reads and writes single points of the line; an index out of range is ignored or reads as zero.
 */
#include "engine/render/LineRenderer.h"

namespace yc {

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index >= 0 && index < positionCount()) points_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points_[static_cast<std::size_t>(index)] : Vector3(0);
}

}  // namespace yc
