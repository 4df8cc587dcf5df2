#pragma once
// Archery targets in the frame of the play scene's "target" object: the face looks along +x (towards the
// bow), y up, the target's centre at the origin. The ten scoring rings sit exactly where the ring
// colliders are, nearest-first like them, in the standard colours from outside in: 1-2 white, 3-4 black,
// 5-6 blue, 7-8 red, 9-10 yellow.
//
// The stands are in the frame of the target rig (the object that moves the target), whose origin is the
// target's centre, standing on the ground centreHeight below it; the scene places each part where it
// likes and the looks move the part's mesh into that part's own frame.
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace yc {

// Lengths in world units; the wood and steel that hold the face are sized in metres and turned into
// world units by unitsPerMetre.
struct TargetGeometry {
    float faceRadius = 1.83f;   // ring 1's outer edge
    float centreHeight = 3.9f;  // above the ground
    float ringBaseX = 0.19f;    // ring n's collider centre is at ringBaseX + ringStep * n
    float ringStep = 0.004f;
    float ringThickness = 0.02f;  // each ring collider's length along x
    float unitsPerMetre = 3;
    float bobUnits = 0;  // how far the target moves up and down; a post reaches this far into the ground
};

class MeshTarget {
public:
    static Color RingColor(int score);
    // The ring faces, each on the front of its ring collider.
    static Mesh Face(const TargetGeometry& g);
    // The straw boss behind the face, a square as wide as the board collider.
    static Mesh Boss(const TargetGeometry& g);
    // What holds the face up, part by part, in the frame of the target rig. The board on an easel: two
    // front legs just behind the boss (side -1 or +1 across the range), a back leg and the ledge it rests on.
    static Mesh EaselLeg(const TargetGeometry& g, float side);
    static Mesh EaselBackLeg(const TargetGeometry& g);
    static Mesh EaselLedge(const TargetGeometry& g);
    // The board on a single post: the post where the scene's pole collider stands, with the bracket behind
    // the boss, and its foot plate.
    static Mesh PoleMast(const TargetGeometry& g);
    static Mesh PoleFoot(const TargetGeometry& g);
    // A free-standing frame: two posts either side of the boss with a top bar and a shelf, and its feet.
    static Mesh StandFrame(const TargetGeometry& g);
    static Mesh StandBase(const TargetGeometry& g);
};

}  // namespace yc
