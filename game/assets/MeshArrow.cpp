#include "game/assets/MeshArrow.h"

#include "engine/render/MeshBuilder.h"
#include "game/assets/MeshKit.h"

namespace yc {

Mesh MeshArrow::Build(const ArrowLook& look) {
    const float half = look.length * 0.5f;
    const float headLength = 0.075f * look.length;
    const float nockLength = 0.025f * look.length;
    const float shaftLength = look.length - headLength - nockLength;
    MeshBuilder b;
    // Primitives stand along y; Euler(90, 0, 0) lays them along +z.
    const Vector3 alongZ{90, 0, 0};
    b.Add(MeshBuilder::Cylinder(look.shaftRadius, shaftLength, 8),
          MeshKit::Pose({0, 0, -half + nockLength + shaftLength * 0.5f}, alongZ), look.shaft);
    b.Add(MeshBuilder::Cone(look.shaftRadius * 2.1f, headLength, 10), MeshKit::Pose({0, 0, half - headLength}, alongZ),
          look.head);
    b.Add(MeshBuilder::Box({look.shaftRadius * 2.2f, look.shaftRadius * 2.2f, nockLength}),
          MeshKit::Pose({0, 0, -half + nockLength * 0.5f}), look.nock);
    // Wider than the nock's corners, so from behind it is a dark ring round the nock.
    const float collarLength = 0.02f * look.length;
    b.Add(MeshBuilder::Cylinder(look.shaftRadius * 1.9f, collarLength, 12),
          MeshKit::Pose({0, 0, -half + nockLength + collarLength * 0.5f}, alongZ), look.collar);
    // Three vanes 120 degrees apart, leaning a little along the shaft as real fletching does.
    const float vaneLength = 0.17f * look.length, vaneHeight = 0.05f;
    for (int i = 0; i < 3; ++i) {
        const float around = 120.0f * static_cast<float>(i);
        const Matrix4 pose = MeshKit::Pose({0, 0, -half + nockLength + 0.02f + vaneLength * 0.5f}, {0, 0, around}) *
                             MeshKit::Pose({0, look.shaftRadius + vaneHeight * 0.5f, 0}, {0, 0, 4});
        b.Add(MeshBuilder::Box({0.006f, vaneHeight, vaneLength}), pose, i == 0 ? look.cockVane : look.vane);
    }
    return b.Take();
}

}  // namespace yc
