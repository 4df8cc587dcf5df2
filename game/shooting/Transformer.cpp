/*
 * Runs three independent tweens on one object. A public call records start, goal, duration and
 * delay and raises a need flag; FixedUpdate first counts the delay down, then lets the matching
 * Advance method step the tween until it clears the flag. A new move or scale replaces a running
 * one and starts from the current pose.
 */
#include "game/shooting/Transformer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace yc {

// The quarter sine starts fast and slows down: half the time gives about 0.71 of the way. A
// duration of zero or less returns 1, so a move or turn lands on its first step.
static float Ease(float current, float duration) {
    if (duration <= 0) return 1.0f;
    return std::sin(current / duration * Mathf::PI * 0.5f);
}

void Transformer::MoveTo(const Vector3& targetPos, float time, float delay) {
    p_delay = delay;
    p_lerpTime = time;
    if (const RectTransform* rect = GetComponent<RectTransform>())
        fromPos = {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
    else
        fromPos = transform().position();
    toPos = targetPos;
    p_currentLerpTime = 0;
    p_delay_timer = 0;
    needMove = true;
}

// A call during a running turn is ignored, so repeated calls cannot add up from a half-turned
// pose.
void Transformer::RotateAdd(const Vector3& rotAngle, float time, float delay) {
    if (needRotate) return;
    r_delay = delay;
    r_lerpTime = time;
    fromRot = transform().rotation();
    toRot = Euler(transform().eulerAngles() + rotAngle);
    r_currentLerpTime = 0;
    r_delay_timer = 0;
    needRotate = true;
}

void Transformer::ScaleTo(const Vector3& targetScale, float time, bool pingPongOn, float delay) {
    s_delay = delay;
    s_lerpTime = time;
    fromScale = transform().localScale();
    toScale = targetScale;
    s_Count = 0;
    s_currentLerpTime = 0;
    reverse = false;
    pingPong = pingPongOn;
    s_delay_timer = 0;
    needScale = true;
}

// Each leg lasts 2 * time: with time 0.25 the scale grows for 0.5 s, holds for freezeTime, and
// shrinks for 0.5 s.
void Transformer::ScalePunch(const Vector3& targetScale, float time, int count, float freezeTime, float delay) {
    s_delay = delay;
    s_lerpTime = 2 * time;
    f_time = freezeTime;
    fromScale = transform().localScale();
    toScale = targetScale;
    s_Count = count;
    s_currentCount = 0;
    s_currentLerpTime = 0;
    s_delay_timer = 0;
    needScale = true;
    reverse = false;
    f_currentTime = 0;
}

void Transformer::FixedUpdate() {
    const float step = Time::deltaTime();
    if (needMove) {
        if (p_delay_timer >= p_delay)
            AdvanceMove(step);
        else
            p_delay_timer += step;
    }
    if (needRotate) {
        if (r_delay_timer >= r_delay)
            AdvanceRotate(step);
        else
            r_delay_timer += step;
    }
    if (needScale) {
        if (s_delay_timer >= s_delay)
            AdvanceScale(step);
        else
            s_delay_timer += step;
    }
}

void Transformer::AdvanceMove(float step) {
    p_currentLerpTime = std::min(p_currentLerpTime + step, p_lerpTime);
    const float e = Ease(p_currentLerpTime, p_lerpTime);
    const float k = std::clamp(e, 0.0f, 1.0f);
    if (RectTransform* rect = GetComponent<RectTransform>()) {
        rect->anchoredPosition = {fromPos.x + (toPos.x - fromPos.x) * k, fromPos.y + (toPos.y - fromPos.y) * k};
    } else {
        transform().SetPosition(fromPos + (toPos - fromPos) * k);
    }
    if (e >= 1) needMove = false;
}

void Transformer::AdvanceRotate(float step) {
    r_currentLerpTime = std::min(r_currentLerpTime + step, r_lerpTime);
    const float e = Ease(r_currentLerpTime, r_lerpTime);
    transform().SetRotation(Slerp(fromRot, toRot, std::clamp(e, 0.0f, 1.0f)));
    if (e >= 1) needRotate = false;
}

// The clock runs up to the peak and, with reverse set, back down to zero. Each return to zero
// counts one pulse and rearms the hold. With a count of 1 the check at the peak sees 0 pulses and
// turns around; at the bottom it sees 1 and stops at the starting scale.
void Transformer::AdvanceScale(float step) {
    if (reverse)
        s_currentLerpTime -= step;
    else
        s_currentLerpTime = std::min(s_currentLerpTime + step, s_lerpTime);
    const float e = Ease(s_currentLerpTime, s_lerpTime);
    transform().SetLocalScale(fromScale + (toScale - fromScale) * std::clamp(e, 0.0f, 1.0f));
    if (e > 0 && e < 1) return;
    if (e <= 0) {
        s_currentCount += 1;
        f_currentTime = 0;
    }
    if (e >= 1 && f_time > 0 && f_currentTime < f_time) {
        f_currentTime += step;
        return;
    }
    if (!pingPong && s_Count != -1 && s_currentCount >= s_Count) {
        needScale = false;
        return;
    }
    reverse = !reverse;
}

}  // namespace yc
