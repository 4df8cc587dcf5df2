#pragma once
// An arrow that scored is drawn square to the face and deep in the boss, its tip where it struck: what
// shows is a short stub whose fletching covers the ring the tip is in. Drawn as it flew, at the angle it
// came down, its fletching would stand over the ring above, a lower score than the one it got.
// On a pooled arrow it re-poses the model when the arrow hits and puts it back when the arrow is used
// again; on a dummy copy, left where the arrow struck, it poses it once.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace yc {

class Arrow;
class Transform;

class StuckArrowLook : public Behaviour {
public:
    Ref<Transform> model;  // what is drawn: the arrow's model root, its tip at +kTipZ along its own z
    bool isDummy = false;

    static constexpr float kTipZ = 0.5f;           // the model's tip, from its middle (a one-unit arrow)
    static constexpr float kVisibleLength = 0.3f;  // world units of shaft left in front of the face
    // A stuck arrow is seen end on, where a shaft drawn true to size is a speck on the rings: it is drawn this
    // much thicker, so its nock and fletching stand out on any ring and still cover no more than a ring's width.
    static constexpr float kStuckThickness = 2.2f;

    void Awake() override;
    void OnEnable() override { Restore(); }
    void Start() override {
        if (isDummy) Sink();
    }
    void LateUpdate() override;

private:
    void Sink();
    void Restore();

    Ref<Arrow> flight_;
    Vector3 restPosition_{0, 0, 0};
    Quaternion restRotation_{1, 0, 0, 0};
    Vector3 restScale_{1, 1, 1};
    bool sunk_ = false;
};

}  // namespace yc
