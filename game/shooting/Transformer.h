#pragma once
// A tween for HUD pop-ups and other objects: a move, a relative turn and a scale
// pulse, each with its own delay and duration, eased with a quarter sine and
// advanced once per physics step (so they halt while game time stands still).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace yc {

class Transformer : public Behaviour {
public:
    bool needMove = false, needRotate = false, needScale = false;
    float p_delay = 0, r_delay = 0, s_delay = 0;                    // seconds
    float p_delay_timer = 0, r_delay_timer = 0, s_delay_timer = 0;  // seconds
    float p_lerpTime = 0, r_lerpTime = 0, s_lerpTime = 0;           // seconds per leg
    float p_currentLerpTime = 0, r_currentLerpTime = 0, s_currentLerpTime = 0;
    Vector3 fromPos{0, 0, 0}, toPos{0, 0, 0};  // anchored position (z 0) on UI, else world position
    Quaternion fromRot{1, 0, 0, 0}, toRot{1, 0, 0, 0};
    Vector3 fromScale{1, 1, 1}, toScale{1, 1, 1};
    bool reverse = false;
    bool pingPong = false;
    int s_Count = 0;  // pulses wanted; -1 without end
    int s_currentCount = 0;
    float f_time = 0;         // seconds held at each peak
    float f_currentTime = 0;  // seconds held so far

    void MoveTo(const Vector3& targetPos, float time, float delay);
    void RotateAdd(const Vector3& rotAngle, float time, float delay);
    void ScaleTo(const Vector3& targetScale, float time, bool pingPong, float delay);
    void ScalePunch(const Vector3& targetScale, float time, int count, float freezeTime, float delay);

    void FixedUpdate() override;

private:
    void AdvanceMove(float step);
    void AdvanceRotate(float step);
    void AdvanceScale(float step);
};

}  // namespace yc
