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

struct TargetGeometry {
    float faceRadius = 0.61f;   // metres, ring 1's outer edge
    float centreHeight = 1.6f;  // metres above the ground
    float ringBaseX = 0.07f;    // ring n's collider centre is at ringBaseX + ringStep * n
    float ringStep = 0.004f;
    float ringThickness = 0.02f;  // each ring collider's length along x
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
