/*
 * Blends a property between its from and to values as game time passes. Play captures the current
 * value and rewinds the clock, Update advances it, Progress turns it into a 0..1 position, and
 * Apply hands the blend to Write. Playing ends only through Stop, so a finished Once animation
 * goes on writing its end value each frame.
 */
#include "engine/ui/TweenAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace yc {
namespace {

yc::Color Mix(const yc::Color& a, const yc::Color& b, float t) {
    return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t), Mathf::Lerp(a.a, b.a, t)};
}

}  // namespace

void TweenAnimation::Play() {
    // A second Play during a run keeps the first captured value; reading again would take a
    // half-animated one for the original.
    if (!hasOriginal_) {
        original_ = Read();
        hasOriginal_ = true;
    }
    playing_ = true;
    elapsed_ = 0.0f;
    // Writes the start value at once, so it also shows during the delay.
    Apply(0.0f);
}

void TweenAnimation::Stop() {
    playing_ = false;
    if (resetOnDisable && hasOriginal_) Write(original_);
    // Forgotten after a stop, so the next Play captures whatever value the property has by then.
    hasOriginal_ = false;
}

void TweenAnimation::OnEnable() {
    if (playOnEnable) Play();
}

void TweenAnimation::OnDisable() { Stop(); }

void TweenAnimation::Update() {
    if (!playing_) return;
    elapsed_ += Time::deltaTime();
    Apply(Progress());
}

float TweenAnimation::Progress() const {
    const float run = elapsed_ - delay;
    if (run <= 0.0f) return 0.0f;
    float t = 1.0f;
    if (duration <= 0.0f) {
        t = 1.0f;
    } else {
        // With delay 0.5, duration 2 and elapsed 3.5, run is 3 and legs 1.5: Once gives 1, Loop
        // 0.5, and PingPong 0.5 on the way back.
        const float legs = run / duration;
        switch (loop) {
            case LoopMode::Once:
                t = std::min(legs, 1.0f);
                break;
            case LoopMode::Loop:
                t = legs - std::floor(legs);
                break;
            case LoopMode::PingPong: {
                const float phase = std::fmod(legs, 2.0f);
                t = phase <= 1.0f ? phase : 2.0f - phase;
                break;
            }
        }
    }
    // Keeps 0, 0.5 and 1 in place and slows both ends: 0.25 becomes about 0.146.
    if (ease == Ease::InOutSine) t = 0.5f - 0.5f * std::cos(t * Mathf::PI);
    return t;
}

void TweenAnimation::Apply(float t) {
    Value v;
    switch (kind) {
        case Kind::Position:
            v.vector = glm::mix(fromPosition, toPosition, t);
            break;
        case Kind::Scale:
            v.vector = glm::mix(fromScale, toScale, t);
            break;
        case Kind::Color:
            v.color = Mix(fromColor, toColor, t);
            break;
    }
    Write(v);
}

// Fills just the member that kind uses, so kind must not change between Play and Stop.
TweenAnimation::Value TweenAnimation::Read() const {
    Value v;
    switch (kind) {
        case Kind::Position:
            if (const auto* rt = GetComponent<RectTransform>())
                v.vector = {rt->anchoredPosition, 0.0f};
            else
                v.vector = transform().localPosition();
            break;
        case Kind::Scale:
            v.vector = transform().localScale();
            break;
        case Kind::Color: {
            const Graphic* g = targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>();
            if (g) v.color = g->color;
            break;
        }
    }
    return v;
}

void TweenAnimation::Write(const Value& v) {
    switch (kind) {
        case Kind::Position:
            if (auto* rt = GetComponent<RectTransform>())
                rt->anchoredPosition = {v.vector.x, v.vector.y};
            else
                transform().SetLocalPosition(v.vector);
            break;
        case Kind::Scale:
            transform().SetLocalScale(v.vector);
            break;
        case Kind::Color:
            if (Graphic* g = targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>()) g->color = v.color;
            break;
    }
}

}  // namespace yc
