#include "game/assets/MeshBow.h"

#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "game/assets/MeshKit.h"

namespace yc {

Mesh MeshBow::Grip(const BowLook& look) {
    MeshBuilder b;
    // The riser sits just beside the arrow's line (z = 0), so the arrow rests against it instead of
    // running through it; it reaches the limbs' hinges at y = ±0.12.
    b.Add(MeshBuilder::Box({0.11f, 0.30f, 0.04f}), MeshKit::Pose({0.005f, 0, -0.035f}), look.riser);
    b.Add(MeshBuilder::Capsule(0.024f, 0.15f, 10, 3), MeshKit::Pose({-0.035f, -0.05f, -0.035f}), look.grip);
    // The arrow shelf.
    b.Add(MeshBuilder::Box({0.06f, 0.01f, 0.03f}), MeshKit::Pose({0.01f, -0.018f, -0.012f}), look.grip);
    return b.Take();
}

Mesh MeshBow::Limb(bool top, const BowLook& look) {
    // A circular arc from the hinge, leaving straight up, through the anchor: its radius and the angle it
    // turns follow from the anchor's offsets.
    const float radius = (kAnchorBack * kAnchorBack + kAnchorUp * kAnchorUp) / (2.0f * kAnchorBack);
    const float turn = std::asin(kAnchorUp / radius);
    LimbShape shape;
    shape.length = radius * turn;
    shape.bendDegrees = turn * Mathf::Rad2Deg;
    // Thicker front to back than a real limb: the side view sees the bow from a long way off, and a
    // limb thinner than a pixel there breaks up into dots.
    shape.baseWidth = 0.05f;
    shape.tipWidth = 0.022f;
    shape.baseThickness = 0.16f;
    shape.tipThickness = 0.12f;
    shape.segments = 14;
    const Mesh limb = MeshBuilder::Limb(shape);
    // The limb primitive bends towards -z; turning it by 90 degrees about y makes that -x, the string side.
    const Matrix4 toBow = MeshKit::Pose({0, 0, 0}, {0, 90, 0});
    MeshBuilder b;
    b.Add(limb, toBow, look.limb);
    // Two light stripes along the sides, as on a laminated limb: the same arc, thinner and a little wider.
    LimbShape stripe = shape;
    stripe.baseThickness *= 0.35f;
    stripe.tipThickness *= 0.35f;
    stripe.baseWidth += 0.002f;
    stripe.tipWidth += 0.002f;
    b.Add(MeshBuilder::Limb(stripe), toBow, look.limbEdge);
    Mesh upper = b.Take();
    if (top) return upper;
    b.Add(upper, MeshKit::Pose({0, 0, 0}, {0, 0, 0}, {1, -1, 1}));
    return b.Take();
}

Mesh MeshBow::StringAnchor(const BowLook& look) {
    MeshBuilder b;
    // A horn nock: a short rounded cap the string loops over.
    b.Add(MeshBuilder::Capsule(0.03f, 0.07f, 8, 2), Matrix4(1.0f), look.tip);
    return b.Take();
}

}  // namespace yc
