#pragma once
// What the renderer did since the frame began; cheap to keep, handy for benchmarks and budgets.
namespace yc {

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int culledMeshes = 0;  // mesh draws skipped because they lay outside the camera's view
};

}  // namespace yc
